#pragma once

#include "PersonalData.h"

#include <QString>

// The inputs that hold the personal data, as far as the copy menus need them: every value as it stands
// now, and the address that a postal code gives.
class PersonalInputs
{
public:
    virtual ~PersonalInputs() = default;

    // The values as the inputs hold them now, unsaved edits included.
    virtual PersonalData currentData() const = 0;

    // Chooses the prefecture (any index outside the list chooses none) and replaces address line 1;
    // every other input stays as it is.
    virtual void setAddress(qint32 prefecture, const QString &address) = 0;
};
