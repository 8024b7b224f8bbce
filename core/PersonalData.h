#pragma once

#include <QString>

#include <array>
#include <variant>

// One person's contact details. The fields stand in the order of the settings file's keys.
struct PersonalData
{
    QString familyName;
    QString givenName;
    QString familyNameHiragana;
    QString givenNameHiragana;
    QString familyNameKatakana;
    QString givenNameKatakana;
    QString postalCodeFirst; // the first three digits
    QString postalCodeLast;  // the last four digits
    qint32 prefecture = -1;  // index in PrefectureList; -1 for none
    QString addressLine1;    // city, town or village and block number
    QString addressLine2;    // building or apartment
    QString telephone;
    QString fax;
    QString email1;
    QString email2;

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
