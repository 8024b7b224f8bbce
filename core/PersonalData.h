#pragma once

#include <QString>

#include <array>
#include <variant>

// One person's contact details. The fields stand in the order of the settings file's keys.
struct PersonalData
{
    QString Name;
    QString Name2;
    QString NameR;
    QString NameR2;
    QString NameRE;
    QString NameRE2;
    QString AddNo;
    QString AddNo2;
    qint32 AddCB = -1;
    QString Add;
    QString Add2;
    QString Tel;
    QString Fax;
    QString Mail;
    QString Mail2;

    friend bool operator==(const PersonalData &, const PersonalData &) = default;
};

// A field is either one of the fourteen texts or the prefecture index.
using PersonalField = std::variant<QString PersonalData::*, qint32 PersonalData::*>;

struct PersonalFieldInfo
{
    const char *key;   // name in Setting.ini
    const char *label; // what the user calls it, for messages
    PersonalField field;
};

inline constexpr int PersonalFieldCount = 15;

// The fifteen fields in key order; the settings file, the template and every load and save follow it.
extern const std::array<PersonalFieldInfo, PersonalFieldCount> PersonalFields;
