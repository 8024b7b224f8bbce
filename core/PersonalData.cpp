#include "PersonalData.h"

// clang-format off
const std::array<PersonalFieldInfo, PersonalFieldCount> PersonalFields = {{
    {"Name",    "姓",                 &PersonalData::Name},
    {"Name2",   "名",                 &PersonalData::Name2},
    {"NameR",   "ふりがな（姓）",     &PersonalData::NameR},
    {"NameR2",  "ふりがな（名）",     &PersonalData::NameR2},
    {"NameRE",  "フリガナ（姓）",     &PersonalData::NameRE},
    {"NameRE2", "フリガナ（名）",     &PersonalData::NameRE2},
    {"AddNo",   "郵便番号（前３桁）", &PersonalData::AddNo},
    {"AddNo2",  "郵便番号（後４桁）", &PersonalData::AddNo2},
    {"AddCB",   "都道府県",           &PersonalData::AddCB},
    {"Add",     "市町村・番地",       &PersonalData::Add},
    {"Add2",    "アパート名",         &PersonalData::Add2},
    {"Tel",     "電話番号",           &PersonalData::Tel},
    {"Fax",     "ファックス",         &PersonalData::Fax},
    {"Mail",    "メールアドレス１",   &PersonalData::Mail},
    {"Mail2",   "メールアドレス２",   &PersonalData::Mail2},
}};
// clang-format on
