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

    // Chooses the prefecture (any index outside the list chooses none) and replaces address line 1 as
    // one step of its undo history; every other input stays as it is.
    virtual void setAddress(qint32 prefecture, const QString &address) = 0;

    enum class Step { Undo, Redo };
    // Takes the last setAddress back, or makes it again: chooses the prefecture, and brings address
    // line 1 to address through its own undo or redo, so that its history stays as the user made it.
    virtual void stepAddress(Step step, qint32 prefecture, const QString &address) = 0;
};
