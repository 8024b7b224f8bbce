#include "PersonalData.h"

// clang-format off
const std::array<PersonalFieldInfo, PersonalFieldCount> PersonalFields = {{
    {"Name",    "姓",                 &PersonalData::familyName},
    {"Name2",   "名",                 &PersonalData::givenName},
    {"NameR",   "ふりがな（姓）",     &PersonalData::familyNameHiragana},
    {"NameR2",  "ふりがな（名）",     &PersonalData::givenNameHiragana},
    {"NameRE",  "フリガナ（姓）",     &PersonalData::familyNameKatakana},
    {"NameRE2", "フリガナ（名）",     &PersonalData::givenNameKatakana},
    {"AddNo",   "郵便番号（前３桁）", &PersonalData::postalCodeFirst},
    {"AddNo2",  "郵便番号（後４桁）", &PersonalData::postalCodeLast},
    {"AddCB",   "都道府県",           &PersonalData::prefecture},
    {"Add",     "市町村・番地",       &PersonalData::addressLine1},
    {"Add2",    "アパート名",         &PersonalData::addressLine2},
    {"Tel",     "電話番号",           &PersonalData::telephone},
    {"Fax",     "ファックス",         &PersonalData::fax},
    {"Mail",    "メールアドレス１",   &PersonalData::email1},
    {"Mail2",   "メールアドレス２",   &PersonalData::email2},
}};
// clang-format on
