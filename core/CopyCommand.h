#pragma once

#include "PersonalData.h"

#include <QList>
#include <QString>

#include <array>

// The copies that the buttons make, one per copy button, named by what they copy.
enum class CopyCommand {
    FullName,
    FamilyName,
    GivenName,
    FullNameHiragana,
    FamilyNameHiragana,
    GivenNameHiragana,
    FullNameKatakana,
    FamilyNameKatakana,
    GivenNameKatakana,
    PostalCode,
    PostalCodeFirst,
    PostalCodeLast,
    FullAddress,
    Prefecture,
    AddressLine1,
    PrefectureAndLine1,
    AddressLines,
    AddressLine2,
    Telephone,
    Fax,
    Email1,
    Email2,
};

// A piece of a copied text: a field's text, the chosen prefecture's name, or a fixed separator.
struct CopyPart
{
    enum class Kind { End, Field, Prefecture, Separator };

    Kind kind = Kind::End;
    QString PersonalData::*field = nullptr;
    char separator = 0;
};

struct CopyCommandInfo
{
    CopyCommand command;
    std::array<CopyPart, 4> parts;
};

inline constexpr int CopyCommandCount = 22;

// The commands in the order of the enumeration.
extern const std::array<CopyCommandInfo, CopyCommandCount> CopyCommands;

const CopyCommandInfo &copyCommandInfo(CopyCommand command);

// The text that a command puts on the clipboard for these values. Nothing is trimmed.
QString composeCopyText(CopyCommand command, const PersonalData &data);

// The commands whose text holds the field (the prefecture's name for AddCB), those that copy fewer
// fields first: the field's own copy, then the combinations it is part of.
QList<CopyCommand> commandsReading(const PersonalField &field);
