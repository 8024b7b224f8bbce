/*
 * Describes each copy command as a table row of up to four parts, and builds the copied text by
 * walking a row's parts in order. The same table answers the reverse question of which commands
 * read a given field. The table has no state besides its fixed contents, and every lookup goes
 * through the command's enumeration value.
 */
#include "CopyCommand.h"

#include "Prefectures.h"

#include <algorithm>

namespace {

constexpr CopyPart text(QString PersonalData::*field)
{
    return {CopyPart::Kind::Field, field, 0};
}

constexpr CopyPart prefecture()
{
    return {CopyPart::Kind::Prefecture, nullptr, 0};
}

// Separators are ASCII: forms that get the copied text expect 0x20 and 0x2D, not 　 or －.
constexpr CopyPart separator(char mark)
{
    return {CopyPart::Kind::Separator, nullptr, mark};
}

using P = PersonalData;

} // namespace

// clang-format off
const std::array<CopyCommandInfo, CopyCommandCount> CopyCommands = {{
    {CopyCommand::FullName,           {text(&P::familyName), separator(' '), text(&P::givenName)}},
    {CopyCommand::FamilyName,         {text(&P::familyName)}},
    {CopyCommand::GivenName,          {text(&P::givenName)}},
    {CopyCommand::FullNameHiragana,   {text(&P::familyNameHiragana), separator(' '), text(&P::givenNameHiragana)}},
    {CopyCommand::FamilyNameHiragana, {text(&P::familyNameHiragana)}},
    {CopyCommand::GivenNameHiragana,  {text(&P::givenNameHiragana)}},
    {CopyCommand::FullNameKatakana,   {text(&P::familyNameKatakana), separator(' '), text(&P::givenNameKatakana)}},
    {CopyCommand::FamilyNameKatakana, {text(&P::familyNameKatakana)}},
    {CopyCommand::GivenNameKatakana,  {text(&P::givenNameKatakana)}},
    {CopyCommand::PostalCode,         {text(&P::postalCodeFirst), separator('-'), text(&P::postalCodeLast)}},
    {CopyCommand::PostalCodeFirst,    {text(&P::postalCodeFirst)}},
    {CopyCommand::PostalCodeLast,     {text(&P::postalCodeLast)}},
    {CopyCommand::FullAddress,        {prefecture(), text(&P::addressLine1), separator(' '), text(&P::addressLine2)}},
    {CopyCommand::Prefecture,         {prefecture()}},
    {CopyCommand::AddressLine1,       {text(&P::addressLine1)}},
    {CopyCommand::PrefectureAndLine1, {prefecture(), text(&P::addressLine1)}},
    {CopyCommand::AddressLines,       {text(&P::addressLine1), text(&P::addressLine2)}},
    {CopyCommand::AddressLine2,       {text(&P::addressLine2)}},
    {CopyCommand::Telephone,          {text(&P::telephone)}},
    {CopyCommand::Fax,                {text(&P::fax)}},
    {CopyCommand::Email1,             {text(&P::email1)}},
    {CopyCommand::Email2,             {text(&P::email2)}},
}};
// clang-format on

const CopyCommandInfo &copyCommandInfo(CopyCommand command)
{
    // The table is indexed by the enumeration value, so its rows must stay in enumeration order,
    // or a command would compose another command's text.
    return CopyCommands[static_cast<size_t>(command)];
}

QString composeCopyText(CopyCommand command, const PersonalData &data)
{
    QString text;
    // A row given fewer than four parts is filled with default parts whose kind is End, so the
    // loop stops there. A row of four reaches the return after the loop.
    for (const CopyPart &part : copyCommandInfo(command).parts) {
        switch (part.kind) {
        case CopyPart::Kind::End:
            return text;
        case CopyPart::Kind::Field:
            // The member pointer picks which string of data is appended, for example familyName
            // for the first part of FullName.
            text += data.*part.field;
            break;
        case CopyPart::Kind::Prefecture:
            text += prefectureName(data.prefecture);
            break;
        case CopyPart::Kind::Separator:
            // The separator is stored as a char and appended as a single Latin-1 character, so ' '
            // and '-' stay ASCII.
            text += QLatin1Char(part.separator);
            break;
        }
    }
    return text;
}

namespace {

// A Prefecture part has no member pointer of its own, so it is matched against the field for the
// prefecture member. A Field part is matched through its member pointer, and an End or Separator
// part never matches.
bool reads(const CopyPart &part, const PersonalField &field)
{
    if (part.kind == CopyPart::Kind::Prefecture)
        return field == PersonalField(&PersonalData::prefecture);
    return part.kind == CopyPart::Kind::Field && field == PersonalField(part.field);
}

qsizetype fieldsRead(const CopyCommandInfo &info)
{
    return std::ranges::count_if(info.parts, [](const CopyPart &part) {
        return part.kind == CopyPart::Kind::Field || part.kind == CopyPart::Kind::Prefecture;
    });
}

} // namespace

QList<CopyCommand> commandsReading(const PersonalField &field)
{
    // These are pointers into the static table, so sorting moves no rows.
    QList<const CopyCommandInfo *> found;
    for (const CopyCommandInfo &info : CopyCommands) {
        if (std::ranges::any_of(info.parts, [&](const CopyPart &part) { return reads(part, field); }))
            found << &info;
    }
    // The stable sort keeps table order among equal counts. For addressLine1 the table order
    // FullAddress(3), AddressLine1(1), PrefectureAndLine1(2), AddressLines(2) becomes
    // AddressLine1, PrefectureAndLine1, AddressLines, FullAddress.
    std::ranges::stable_sort(found, {}, [](const CopyCommandInfo *info) { return fieldsRead(*info); });
    QList<CopyCommand> commands;
    for (const CopyCommandInfo *info : found)
        commands << info->command;
    return commands;
}
