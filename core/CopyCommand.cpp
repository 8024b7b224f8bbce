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
    {CopyCommand::NameBitBtn,   "NameBitBtn",   {F(&P::Name), Sep(' '), F(&P::Name2)}},
    {CopyCommand::NameSB,       "NameSB",       {F(&P::Name)}},
    {CopyCommand::Name2SB,      "Name2SB",      {F(&P::Name2)}},
    {CopyCommand::NameRBitBtn,  "NameRBitBtn",  {F(&P::NameR), Sep(' '), F(&P::NameR2)}},
    {CopyCommand::NameRSB,      "NameRSB",      {F(&P::NameR)}},
    {CopyCommand::NameR2SB,     "NameR2SB",     {F(&P::NameR2)}},
    {CopyCommand::NameREBitBtn, "NameREBitBtn", {F(&P::NameRE), Sep(' '), F(&P::NameRE2)}},
    {CopyCommand::NameRESB,     "NameRESB",     {F(&P::NameRE)}},
    {CopyCommand::NameRE2SB,    "NameRE2SB",    {F(&P::NameRE2)}},
    {CopyCommand::AddNoBitBtn,  "AddNoBitBtn",  {F(&P::AddNo), Sep('-'), F(&P::AddNo2)}},
    {CopyCommand::AddNoSB,      "AddNoSB",      {F(&P::AddNo)}},
    {CopyCommand::AddNo2SB,     "AddNo2SB",     {F(&P::AddNo2)}},
    {CopyCommand::AddBitBtn,    "AddBitBtn",    {Pref(), F(&P::Add), Sep(' '), F(&P::Add2)}},
    {CopyCommand::AddCBSB,      "AddCBSB",      {Pref()}},
    {CopyCommand::AddSB,        "AddSB",        {F(&P::Add)}},
    {CopyCommand::AddCBESB,     "AddCBESB",     {Pref(), F(&P::Add)}},
    {CopyCommand::AddEESB,      "AddEESB",      {F(&P::Add), F(&P::Add2)}},
    {CopyCommand::Add2SB,       "Add2SB",       {F(&P::Add2)}},
    {CopyCommand::TelBitBtn,    "TelBitBtn",    {F(&P::Tel)}},
    {CopyCommand::FAXBitBtn,    "FAXBitBtn",    {F(&P::Fax)}},
    {CopyCommand::EMailBitBtn,  "EMailBitBtn",  {F(&P::Mail)}},
    {CopyCommand::EMail2BitBtn, "EMail2BitBtn", {F(&P::Mail2)}},
}};
// clang-format on

const CopyCommandInfo &CopyCommandInfoOf(CopyCommand command)
{
    return CopyCommands[static_cast<size_t>(command)];
}

QString ComposeCopyText(CopyCommand command, const PersonalData &data)
{
    QString text;
    for (const CopyPart &part : CopyCommandInfoOf(command).parts) {
        switch (part.kind) {
        case CopyPart::Kind::End:
            return text;
        case CopyPart::Kind::Field:
            text += data.*part.field;
            break;
        case CopyPart::Kind::Prefecture:
            text += PrefectureName(data.AddCB);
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
        return field == PersonalField(&PersonalData::AddCB);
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
