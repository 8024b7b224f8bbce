#include "MainLayout.h"

#include <algorithm>

namespace {

// The looks that the table's rows use.
constexpr Looks Plain{};
constexpr Looks BlueRoundBold{Face::Rounded, Colour::Blue, true, false};
constexpr Looks BlueSerifBold{Face::Serif, Colour::Blue, true, false};
constexpr Looks RedRound{Face::Rounded, Colour::Red, false, false};
constexpr Looks RedRoundUnderlined{Face::Rounded, Colour::Red, false, true};

constexpr Glyph No = Glyph::None;
constexpr Glyph One = Glyph::SingleCopy;
constexpr Glyph Two = Glyph::CombinedCopy;

// Controls that hold no value of their own.
constexpr std::nullopt_t NoValue = std::nullopt;

using M = MainComponents;
using D = PersonalData;

} // namespace

// clang-format off
constexpr std::array<ControlRow, ControlCount> MainControls = {{
    // name            member              left top  w    h   caption          hint                                  looks               bytes field        glyph        spoken
    {"NameBitBtn",     &M::NameBitBtn,     8,   8,   75,  25, "なまえ",        "名前（姓名）をコピー",               BlueRoundBold,      0,  NoValue,     No,          nullptr},
    {"NameE",          &M::NameE,          96,  8,   97,  20, nullptr,         nullptr,                              Plain,              0,  &D::familyName,    No,          "なまえ（姓）"},
    {"NameSB",         &M::NameSB,         192, 8,   23,  22, nullptr,         "姓をコピー",                         Plain,              0,  NoValue,     One,         nullptr},
    {"Name2E",         &M::Name2E,         224, 8,   97,  20, nullptr,         nullptr,                              Plain,              0,  &D::givenName,   No,          "なまえ（名）"},
    {"Name2SB",        &M::Name2SB,        320, 8,   23,  22, nullptr,         "名をコピー",                         Plain,              0,  NoValue,     One,         nullptr},

    {"NameRBitBtn",    &M::NameRBitBtn,    8,   40,  75,  25, "ふりがな",      "ふりがな（平仮名）をコピー",         BlueRoundBold,      0,  NoValue,     No,          nullptr},
    {"NameRE",         &M::NameRE,         96,  40,  97,  20, nullptr,         nullptr,                              Plain,              0,  &D::familyNameHiragana,   No,          "ふりがな（姓）"},
    {"NameRSB",        &M::NameRSB,        192, 40,  23,  22, nullptr,         "姓のふりがな（平仮名）をコピー",     Plain,              0,  NoValue,     One,         nullptr},
    {"NameR2E",        &M::NameR2E,        224, 40,  97,  20, nullptr,         nullptr,                              Plain,              0,  &D::givenNameHiragana,  No,          "ふりがな（名）"},
    {"NameR2SB",       &M::NameR2SB,       320, 40,  23,  22, nullptr,         "名のふりがな（平仮名）をコピー",     Plain,              0,  NoValue,     One,         nullptr},

    {"NameREBitBtn",   &M::NameREBitBtn,   8,   72,  75,  25, "フリガナ",      "フリガナ（片仮名）をコピー",         BlueRoundBold,      0,  NoValue,     No,          nullptr},
    {"NameREE",        &M::NameREE,        96,  72,  97,  20, nullptr,         nullptr,                              Plain,              0,  &D::familyNameKatakana,  No,          "フリガナ（姓）"},
    {"NameRESB",       &M::NameRESB,       192, 72,  23,  22, nullptr,         "姓のフリガナ（片仮名）をコピー",     Plain,              0,  NoValue,     One,         nullptr},
    {"NameRE2E",       &M::NameRE2E,       224, 72,  97,  20, nullptr,         nullptr,                              Plain,              0,  &D::givenNameKatakana, No,          "フリガナ（名）"},
    {"NameRE2SB",      &M::NameRE2SB,      320, 72,  23,  22, nullptr,         "名のフリガナ（片仮名）をコピー",     Plain,              0,  NoValue,     One,         nullptr},

    {"AddNoBitBtn",    &M::AddNoBitBtn,    8,   104, 75,  25, "〒",            "郵便番号（７桁）をコピー",           BlueSerifBold,      0,  NoValue,     No,          nullptr},
    {"ANE",            &M::ANE,            96,  104, 33,  20, nullptr,         nullptr,                              Plain,              3,  &D::postalCodeFirst,   No,          "〒（上3桁）"},
    {"AddNoSB",        &M::AddNoSB,        128, 104, 23,  22, nullptr,         "郵便番号（前３桁）をコピー",         Plain,              0,  NoValue,     One,         nullptr},
    {"Label1",         &M::Label1,         162, 108, 6,   12, "-",             nullptr,                              Plain,              0,  NoValue,     No,          nullptr},
    {"ANE2",           &M::ANE2,           176, 104, 57,  20, nullptr,         nullptr,                              Plain,              4,  &D::postalCodeLast,  No,          "〒（下4桁）"},
    {"AddNo2SB",       &M::AddNo2SB,       232, 104, 23,  22, nullptr,         "郵便番号（後４桁）をコピー",         Plain,              0,  NoValue,     One,         nullptr},

    {"AddBitBtn",      &M::AddBitBtn,      8,   136, 75,  25, "じゅーしょ",    "都道府県・住所１・住所２をコピー",   BlueRoundBold,      0,  NoValue,     No,          nullptr},
    {"AddCB",          &M::AddCB,          96,  136, 201, 20, nullptr,         nullptr,                              Plain,              0,  &D::prefecture,   No,          "じゅーしょ（都道府県）"},
    {"AddCBSB",        &M::AddCBSB,        296, 136, 23,  22, nullptr,         "県をコピー",                         Plain,              0,  NoValue,     One,         nullptr},
    {"AddCBESB",       &M::AddCBESB,       320, 136, 23,  35, nullptr,         "県と市町村・番地をコピー",           Plain,              0,  NoValue,     Two,         nullptr},

    {"Label2",         &M::Label2,         24,  168, 72,  12, "市町村・番地",  nullptr,                              RedRoundUnderlined, 0,  NoValue,     No,          nullptr},
    {"AddE",           &M::AddE,           96,  160, 201, 20, nullptr,         nullptr,                              Plain,              0,  &D::addressLine1,     No,          "じゅーしょ（市町村・番地）"},
    {"AddSB",          &M::AddSB,          296, 160, 23,  22, nullptr,         "住所１をコピー",                     Plain,              0,  NoValue,     One,         nullptr},
    {"AddEESB",        &M::AddEESB,        320, 171, 23,  35, nullptr,         "市町村・番地とアパート名をコピー",   Plain,              0,  NoValue,     Two,         nullptr},

    {"Label3",         &M::Label3,         24,  192, 60,  12, "アパート名",    nullptr,                              RedRoundUnderlined, 0,  NoValue,     No,          nullptr},
    {"Add2E",          &M::Add2E,          96,  184, 201, 20, nullptr,         nullptr,                              Plain,              0,  &D::addressLine2,    No,          "じゅーしょ（アパート名）"},
    {"Add2SB",         &M::Add2SB,         296, 184, 23,  22, nullptr,         "住所２をコピー",                     Plain,              0,  NoValue,     One,         nullptr},

    {"TelBitBtn",      &M::TelBitBtn,      8,   224, 75,  25, "TEL",           "電話番号をコピー",                   BlueSerifBold,      0,  NoValue,     No,          nullptr},
    {"TelE",           &M::TelE,           96,  224, 137, 20, nullptr,         nullptr,                              Plain,              12, &D::telephone,     No,          "TEL（電話番号）"},
    {"SaveBtn",        &M::SaveBtn,        272, 216, 75,  25, "保存",          "データを保存",                       RedRound,           0,  NoValue,     Glyph::Tick, nullptr},

    {"FAXBitBtn",      &M::FAXBitBtn,      8,   256, 75,  25, "FAX",           "ファックスをコピー",                 BlueSerifBold,      0,  NoValue,     No,          nullptr},
    {"FaxE",           &M::FaxE,           96,  256, 137, 20, nullptr,         nullptr,                              Plain,              12, &D::fax,     No,          "FAX（ファックス番号）"},
    {"CloseBitBtn",    &M::CloseBitBtn,    272, 248, 75,  25, "閉じる(&C)",    "アプリケーションを終了",             Plain,              0,  NoValue,     Glyph::Door, nullptr},

    {"EMailBitBtn",    &M::EMailBitBtn,    8,   288, 75,  25, "e-mail1",       "メールアドレス１をコピー",           BlueSerifBold,      0,  NoValue,     No,          nullptr},
    {"MailE",          &M::MailE,          96,  288, 249, 20, nullptr,         nullptr,                              Plain,              0,  &D::email1,    No,          "e-mail1（メールアドレス１）"},

    {"EMail2BitBtn",   &M::EMail2BitBtn,   8,   320, 75,  25, "e-mail2",       "メールアドレス２をコピー",           BlueSerifBold,      0,  NoValue,     No,          nullptr},
    {"Mail2E",         &M::Mail2E,         96,  320, 249, 20, nullptr,         nullptr,                              Plain,              0,  &D::email2,   No,          "e-mail2（メールアドレス２）"},
}};

// clang-format on

namespace {

// The window reads and fills the inputs through these fields, casting by the field's type.
constexpr bool inputsFitTheirValues()
{
    return std::ranges::all_of(MainControls, [](const ControlRow &row) {
        if (!row.field)
            return true;
        return std::holds_alternative<QString PersonalData::*>(*row.field)
            ? std::holds_alternative<QLineEdit * M::*>(row.member)
            : std::holds_alternative<QComboBox * M::*>(row.member);
    });
}

constexpr bool everyValueHasOneInput()
{
    const auto inputsOf = [](const std::optional<PersonalField> &field) {
        return std::ranges::count_if(MainControls, [&](const ControlRow &row) { return row.field == field; });
    };
    return std::ranges::count_if(MainControls, [](const ControlRow &row) { return row.field.has_value(); })
        == PersonalFieldCount
        && std::ranges::all_of(MainControls,
                               [&](const ControlRow &row) { return !row.field || inputsOf(row.field) == 1; });
}

constexpr bool inputsAndOnlyInputsAreSpoken()
{
    return std::ranges::all_of(MainControls,
                               [](const ControlRow &row) { return row.field.has_value() == (row.spoken != nullptr); });
}

static_assert(inputsFitTheirValues(), "a text belongs in an edit, the prefecture index in the drop-down list");
static_assert(everyValueHasOneInput(), "each of the fifteen values needs exactly one input");
static_assert(inputsAndOnlyInputsAreSpoken(), "a screen reader names an input by its row; a button speaks its hint");

} // namespace

// clang-format off
const std::array<MenuItemRow, 3> MainMenuItems = {{
    {"SaveM",  &M::SaveM,  "設定保存(&S)"},
    {"AboutM", &M::AboutM, "バージョン情報(&A)"},
    {"CloseM", &M::CloseM, "閉じる(&C)"},
}};

const std::array<const char *, 15> InputTabOrder = {
    "NameE", "Name2E", "NameRE", "NameR2E", "NameREE", "NameRE2E", "ANE", "ANE2",
    "AddCB", "AddE", "Add2E", "TelE", "FaxE", "MailE", "Mail2E",
};
// clang-format on
