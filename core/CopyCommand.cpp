#include "CopyCommand.h"

#include "Prefectures.h"

#include <algorithm>

namespace {

constexpr CopyPart F(QString PersonalData::*field)
{
    return {CopyPart::Kind::Field, field, 0};
}

constexpr CopyPart Pref()
{
    return {CopyPart::Kind::Prefecture, nullptr, 0};
}

// Separators are ASCII: forms that get the copied text expect 0x20 and 0x2D, not 　 or －.
constexpr CopyPart Sep(char separator)
{
    return {CopyPart::Kind::Separator, nullptr, separator};
}

using P = PersonalData;

} // namespace

// clang-format off
const std::array<CopyCommandInfo, CopyCommandCount> CopyCommands = {{
    {CopyCommand::FullName,   "NameBitBtn",   {F(&P::familyName), Sep(' '), F(&P::givenName)}},
    {CopyCommand::FamilyName,       "NameSB",       {F(&P::familyName)}},
    {CopyCommand::GivenName,      "Name2SB",      {F(&P::givenName)}},
    {CopyCommand::FullNameHiragana,  "NameRBitBtn",  {F(&P::familyNameHiragana), Sep(' '), F(&P::givenNameHiragana)}},
    {CopyCommand::FamilyNameHiragana,      "NameRSB",      {F(&P::familyNameHiragana)}},
    {CopyCommand::GivenNameHiragana,     "NameR2SB",     {F(&P::givenNameHiragana)}},
    {CopyCommand::FullNameKatakana, "NameREBitBtn", {F(&P::familyNameKatakana), Sep(' '), F(&P::givenNameKatakana)}},
    {CopyCommand::FamilyNameKatakana,     "NameRESB",     {F(&P::familyNameKatakana)}},
    {CopyCommand::GivenNameKatakana,    "NameRE2SB",    {F(&P::givenNameKatakana)}},
    {CopyCommand::PostalCode,  "AddNoBitBtn",  {F(&P::postalCodeFirst), Sep('-'), F(&P::postalCodeLast)}},
    {CopyCommand::PostalCodeFirst,      "AddNoSB",      {F(&P::postalCodeFirst)}},
    {CopyCommand::PostalCodeLast,     "AddNo2SB",     {F(&P::postalCodeLast)}},
    {CopyCommand::FullAddress,    "AddBitBtn",    {Pref(), F(&P::addressLine1), Sep(' '), F(&P::addressLine2)}},
    {CopyCommand::Prefecture,      "AddCBSB",      {Pref()}},
    {CopyCommand::AddressLine1,        "AddSB",        {F(&P::addressLine1)}},
    {CopyCommand::PrefectureAndLine1,     "AddCBESB",     {Pref(), F(&P::addressLine1)}},
    {CopyCommand::AddressLines,      "AddEESB",      {F(&P::addressLine1), F(&P::addressLine2)}},
    {CopyCommand::AddressLine2,       "Add2SB",       {F(&P::addressLine2)}},
    {CopyCommand::Telephone,    "TelBitBtn",    {F(&P::telephone)}},
    {CopyCommand::Fax,    "FAXBitBtn",    {F(&P::fax)}},
    {CopyCommand::Email1,  "EMailBitBtn",  {F(&P::email1)}},
    {CopyCommand::Email2, "EMail2BitBtn", {F(&P::email2)}},
}};
// clang-format on

const CopyCommandInfo &copyCommandInfo(CopyCommand command)
{
    return CopyCommands[static_cast<size_t>(command)];
}

QString composeCopyText(CopyCommand command, const PersonalData &data)
{
    QString text;
    for (const CopyPart &part : copyCommandInfo(command).parts) {
        switch (part.kind) {
        case CopyPart::Kind::End:
            return text;
        case CopyPart::Kind::Field:
            text += data.*part.field;
            break;
        case CopyPart::Kind::Prefecture:
            text += prefectureName(data.prefecture);
            break;
        case CopyPart::Kind::Separator:
            text += QLatin1Char(part.separator);
            break;
        }
    }
    return text;
}

namespace {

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
    QList<const CopyCommandInfo *> found;
    for (const CopyCommandInfo &info : CopyCommands) {
        if (std::ranges::any_of(info.parts, [&](const CopyPart &part) { return reads(part, field); }))
            found << &info;
    }
    std::ranges::stable_sort(found, {}, [](const CopyCommandInfo *info) { return fieldsRead(*info); });
    QList<CopyCommand> commands;
    for (const CopyCommandInfo *info : found)
        commands << info->command;
    return commands;
}
