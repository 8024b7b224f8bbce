/*
 * Lays out the main window as one constant table, MainControls, with one row per control. Each row
 * holds a pointer-to-member into MainWindowUi, and the variant alternative it uses fixes the
 * widget type. The row also carries the control's place, caption, hint, looks, byte limit, bound
 * value, copy command, glyph and spoken name. Constexpr checks over the table, enforced by
 * static_asserts, keep the rows consistent at compile time. copyButtonRow and inputRow dereference
 * their search results on the strength of those checks, and control reads back the widget the
 * window stored through a row's member.
 */
#include "MainLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The looks that the table's rows use.
constexpr Looks Plain{};
// The captioned copy buttons of the name, reading and address rows use this look. The serif one
// below goes to 〒, TEL, FAX and both e-mail buttons.
constexpr Looks BlueRoundBold{Face::Rounded, Colour::Blue, true, false};
constexpr Looks BlueSerifBold{Face::Serif, Colour::Blue, true, false};
// Only the save button uses this look.
constexpr Looks RedRound{Face::Rounded, Colour::Red, false, false};
// Only the two labels beside the address lines use this look.
constexpr Looks RedRoundUnderlined{Face::Rounded, Colour::Red, false, true};

// These short names keep the glyph column narrow. One marks the single-row speed buttons, and Two
// marks the two 35-pixel-high speed buttons that reach into the next row. Tick and Door are
// written out in full on their rows.
constexpr Glyph No = Glyph::None;
constexpr Glyph One = Glyph::SingleCopy;
constexpr Glyph Two = Glyph::CombinedCopy;

// Controls that hold no value, and controls that copy nothing.
constexpr std::nullopt_t NoValue = std::nullopt;
// Both names are the same std::nullopt; they differ only to show which column is empty, and each
// converts to an empty optional of its column's type.
constexpr std::nullopt_t NoCommand = std::nullopt;

using U = MainWindowUi;
using D = PersonalData;
using C = CopyCommand;

} // namespace

// clang-format off
constexpr std::array<ControlRow, ControlCount> MainControls = {{
    // member                          object name     left top  w    h   caption         hint                                looks               bytes value                   command                glyph        spoken
    {&U::fullNameCopyButton,           "NameBitBtn",   8,   8,   75,  25, "なまえ",       "名前（姓名）をコピー",             BlueRoundBold,      0,    NoValue,                C::FullName,           No,          nullptr},
    {&U::familyNameEdit,               "NameE",        96,  8,   97,  20, nullptr,        nullptr,                            Plain,              0,    &D::familyName,         NoCommand,             No,          "なまえ（姓）"},
    {&U::familyNameCopyButton,         "NameSB",       192, 8,   23,  22, nullptr,        "姓をコピー",                       Plain,              0,    NoValue,                C::FamilyName,         One,         nullptr},
    {&U::givenNameEdit,                "Name2E",       224, 8,   97,  20, nullptr,        nullptr,                            Plain,              0,    &D::givenName,          NoCommand,             No,          "なまえ（名）"},
    {&U::givenNameCopyButton,          "Name2SB",      320, 8,   23,  22, nullptr,        "名をコピー",                       Plain,              0,    NoValue,                C::GivenName,          One,         nullptr},

    {&U::fullNameHiraganaCopyButton,   "NameRBitBtn",  8,   40,  75,  25, "ふりがな",     "ふりがな（平仮名）をコピー",       BlueRoundBold,      0,    NoValue,                C::FullNameHiragana,   No,          nullptr},
    {&U::familyNameHiraganaEdit,       "NameRE",       96,  40,  97,  20, nullptr,        nullptr,                            Plain,              0,    &D::familyNameHiragana, NoCommand,             No,          "ふりがな（姓）"},
    {&U::familyNameHiraganaCopyButton, "NameRSB",      192, 40,  23,  22, nullptr,        "姓のふりがな（平仮名）をコピー",   Plain,              0,    NoValue,                C::FamilyNameHiragana, One,         nullptr},
    {&U::givenNameHiraganaEdit,        "NameR2E",      224, 40,  97,  20, nullptr,        nullptr,                            Plain,              0,    &D::givenNameHiragana,  NoCommand,             No,          "ふりがな（名）"},
    {&U::givenNameHiraganaCopyButton,  "NameR2SB",     320, 40,  23,  22, nullptr,        "名のふりがな（平仮名）をコピー",   Plain,              0,    NoValue,                C::GivenNameHiragana,  One,         nullptr},

    {&U::fullNameKatakanaCopyButton,   "NameREBitBtn", 8,   72,  75,  25, "フリガナ",     "フリガナ（片仮名）をコピー",       BlueRoundBold,      0,    NoValue,                C::FullNameKatakana,   No,          nullptr},
    {&U::familyNameKatakanaEdit,       "NameREE",      96,  72,  97,  20, nullptr,        nullptr,                            Plain,              0,    &D::familyNameKatakana, NoCommand,             No,          "フリガナ（姓）"},
    {&U::familyNameKatakanaCopyButton, "NameRESB",     192, 72,  23,  22, nullptr,        "姓のフリガナ（片仮名）をコピー",   Plain,              0,    NoValue,                C::FamilyNameKatakana, One,         nullptr},
    {&U::givenNameKatakanaEdit,        "NameRE2E",     224, 72,  97,  20, nullptr,        nullptr,                            Plain,              0,    &D::givenNameKatakana,  NoCommand,             No,          "フリガナ（名）"},
    {&U::givenNameKatakanaCopyButton,  "NameRE2SB",    320, 72,  23,  22, nullptr,        "名のフリガナ（片仮名）をコピー",   Plain,              0,    NoValue,                C::GivenNameKatakana,  One,         nullptr},

    {&U::postalCodeCopyButton,         "AddNoBitBtn",  8,   104, 75,  25, "〒",           "郵便番号（７桁）をコピー",         BlueSerifBold,      0,    NoValue,                C::PostalCode,         No,          nullptr},
    {&U::postalCodeFirstEdit,          "ANE",          96,  104, 33,  20, nullptr,        nullptr,                            Plain,              3,    &D::postalCodeFirst,    NoCommand,             No,          "〒（上3桁）"},
    {&U::postalCodeFirstCopyButton,    "AddNoSB",      128, 104, 23,  22, nullptr,        "郵便番号（前３桁）をコピー",       Plain,              0,    NoValue,                C::PostalCodeFirst,    One,         nullptr},
    {&U::postalCodeHyphenLabel,        "Label1",       162, 108, 6,   12, "-",            nullptr,                            Plain,              0,    NoValue,                NoCommand,             No,          nullptr},
    {&U::postalCodeLastEdit,           "ANE2",         176, 104, 57,  20, nullptr,        nullptr,                            Plain,              4,    &D::postalCodeLast,     NoCommand,             No,          "〒（下4桁）"},
    {&U::postalCodeLastCopyButton,     "AddNo2SB",     232, 104, 23,  22, nullptr,        "郵便番号（後４桁）をコピー",       Plain,              0,    NoValue,                C::PostalCodeLast,     One,         nullptr},

    {&U::fullAddressCopyButton,        "AddBitBtn",    8,   136, 75,  25, "じゅーしょ",   "都道府県・住所１・住所２をコピー", BlueRoundBold,      0,    NoValue,                C::FullAddress,        No,          nullptr},
    {&U::prefectureList,               "AddCB",        96,  136, 201, 20, nullptr,        nullptr,                            Plain,              0,    &D::prefecture,         NoCommand,             No,          "じゅーしょ（都道府県）"},
    {&U::prefectureCopyButton,         "AddCBSB",      296, 136, 23,  22, nullptr,        "県をコピー",                       Plain,              0,    NoValue,                C::Prefecture,         One,         nullptr},
    {&U::prefectureAndLine1CopyButton, "AddCBESB",     320, 136, 23,  35, nullptr,        "県と市町村・番地をコピー",         Plain,              0,    NoValue,                C::PrefectureAndLine1, Two,         nullptr},

    {&U::addressLine1Label,            "Label2",       24,  168, 72,  12, "市町村・番地", nullptr,                            RedRoundUnderlined, 0,    NoValue,                NoCommand,             No,          nullptr},
    {&U::addressLine1Edit,             "AddE",         96,  160, 201, 20, nullptr,        nullptr,                            Plain,              0,    &D::addressLine1,       NoCommand,             No,          "じゅーしょ（市町村・番地）"},
    {&U::addressLine1CopyButton,       "AddSB",        296, 160, 23,  22, nullptr,        "住所１をコピー",                   Plain,              0,    NoValue,                C::AddressLine1,       One,         nullptr},
    {&U::addressLinesCopyButton,       "AddEESB",      320, 171, 23,  35, nullptr,        "市町村・番地とアパート名をコピー", Plain,              0,    NoValue,                C::AddressLines,       Two,         nullptr},

    {&U::addressLine2Label,            "Label3",       24,  192, 60,  12, "アパート名",   nullptr,                            RedRoundUnderlined, 0,    NoValue,                NoCommand,             No,          nullptr},
    {&U::addressLine2Edit,             "Add2E",        96,  184, 201, 20, nullptr,        nullptr,                            Plain,              0,    &D::addressLine2,       NoCommand,             No,          "じゅーしょ（アパート名）"},
    {&U::addressLine2CopyButton,       "Add2SB",       296, 184, 23,  22, nullptr,        "住所２をコピー",                   Plain,              0,    NoValue,                C::AddressLine2,       One,         nullptr},

    // TEL and FAX take 13 bytes, a mobile or 050 number with its hyphens: 090-1234-5678.
    {&U::telephoneCopyButton,          "TelBitBtn",    8,   224, 75,  25, "TEL",          "電話番号をコピー",                 BlueSerifBold,      0,    NoValue,                C::Telephone,          No,          nullptr},
    {&U::telephoneEdit,                "TelE",         96,  224, 137, 20, nullptr,        nullptr,                            Plain,              13,   &D::telephone,          NoCommand,             No,          "TEL（電話番号）"},
    {&U::saveButton,                   "SaveBtn",      272, 216, 75,  25, "保存",         "データを保存",                     RedRound,           0,    NoValue,                NoCommand,             Glyph::Tick, nullptr},

    {&U::faxCopyButton,                "FAXBitBtn",    8,   256, 75,  25, "FAX",          "ファックスをコピー",               BlueSerifBold,      0,    NoValue,                C::Fax,                No,          nullptr},
    {&U::faxEdit,                      "FaxE",         96,  256, 137, 20, nullptr,        nullptr,                            Plain,              13,   &D::fax,                NoCommand,             No,          "FAX（ファックス番号）"},
    {&U::closeButton,                  "CloseBitBtn",  272, 248, 75,  25, "閉じる(&C)",   "アプリケーションを終了",           Plain,              0,    NoValue,                NoCommand,             Glyph::Door, nullptr},

    {&U::email1CopyButton,             "EMailBitBtn",  8,   288, 75,  25, "e-mail1",      "メールアドレス１をコピー",         BlueSerifBold,      0,    NoValue,                C::Email1,             No,          nullptr},
    {&U::email1Edit,                   "MailE",        96,  288, 249, 20, nullptr,        nullptr,                            Plain,              0,    &D::email1,             NoCommand,             No,          "e-mail1（メールアドレス１）"},

    {&U::email2CopyButton,             "EMail2BitBtn", 8,   320, 75,  25, "e-mail2",      "メールアドレス２をコピー",         BlueSerifBold,      0,    NoValue,                C::Email2,             No,          nullptr},
    {&U::email2Edit,                   "Mail2E",       96,  320, 249, 20, nullptr,        nullptr,                            Plain,              0,    &D::email2,             NoCommand,             No,          "e-mail2（メールアドレス２）"},
}};
// clang-format on

namespace {

// Tells which widget type a row creates, by which alternative of the ControlMember variant it
// stores. It is constexpr so that the checks below can run inside static_assert.
template<typename Control>
constexpr bool holds(const ControlRow &row)
{
    // This is an exact type match on the alternative, so asking for a base class such as
    // QAbstractButton would be false for every row.
    return std::holds_alternative<Control * U::*>(row.member);
}

// The window reads and fills the inputs through their values, casting by the value's type.
constexpr bool inputsFitTheirValues()
{
    // A row passes only if it holds no value or sits in the widget kind that its value's type
    // requires.
    return std::ranges::all_of(MainControls, [](const ControlRow &row) {
        // Buttons and labels hold no value, so they pass here.
        if (!row.value)
            return true;
        // A QString member must be shown in a QLineEdit; any other alternative of the value must
        // be the QComboBox.
        return std::holds_alternative<QString PersonalData::*>(*row.value) ? holds<QLineEdit>(row)
                                                                           : holds<QComboBox>(row);
    });
}

// The first half counts the value rows against PersonalFieldCount, and the second half forbids any
// value appearing twice. Together they mean the value rows name exactly that many different
// values.
constexpr bool everyValueHasOneInput()
{
    // This counts the rows whose value column equals the given optional.
    const auto inputsOf = [](const std::optional<PersonalField> &value) {
        // Empty optionals compare equal to one another, so this helper is only called for rows
        // that do hold a value.
        return std::ranges::count(MainControls, value, &ControlRow::value);
    };
    // For example, a sixteenth value row, or a field whose input row was deleted, would make this
    // count differ from PersonalFieldCount.
    return std::ranges::count_if(MainControls, [](const ControlRow &row) { return row.value.has_value(); })
        == PersonalFieldCount
        && std::ranges::all_of(MainControls,
                               [&](const ControlRow &row) { return !row.value || inputsOf(row.value) == 1; });
}

// The menus and screen readers say what a copy button copies in the words of its hint.
constexpr bool everyCommandHasOneButton()
{
    // Each integer from 0 up to CopyCommandCount - 1 is taken as a command, so the enum's values
    // are assumed to run contiguously from zero.
    for (int i = 0; i < CopyCommandCount; ++i) {
        // The command is wrapped in an optional so that it compares against the command column,
        // where button-less rows hold nullopt.
        const std::optional<CopyCommand> command = static_cast<CopyCommand>(i);
        // With zero matching rows, copyButtonRow would dereference the end of the table. With two,
        // the second button would never be found by that lookup.
        if (std::ranges::count(MainControls, command, &ControlRow::command) != 1)
            return false;
    }
    // MainWindow casts every command row's control to QAbstractButton to connect clicked, so only
    // the two button kinds may carry a command. A hint is also required.
    return std::ranges::all_of(MainControls, [](const ControlRow &row) {
        // The hint must be non-null, because the menus and screen readers describe the copy in its
        // words.
        return !row.command || ((holds<QPushButton>(row) || holds<QToolButton>(row)) && row.hint);
    });
}

// A QToolButton row with no command would be a button with no caption, no copy and no focus, since
// MainWindow gives tool buttons Qt::NoFocus.
constexpr bool pictureButtonsCopy()
{
    // Rows of every other widget kind pass without a check.
    return std::ranges::all_of(MainControls,
                               [](const ControlRow &row) { return !holds<QToolButton>(row) || row.command; });
}

// A nonzero maxBytes is allowed only on a QLineEdit that holds a value. In the table this gives 3
// and 4 for the two postal-code edits and 13 for TEL and FAX; every other row keeps 0, meaning no
// limit.
constexpr bool limitsBindEdits()
{
    // A limit placed on a combo box, a label or a button would fail the build here.
    return std::ranges::all_of(
        MainControls, [](const ControlRow &row) { return row.maxBytes == 0 || (holds<QLineEdit>(row) && row.value); });
}

// A row's value and its spoken name must come together. For example, familyNameEdit has both,
// while the 〒 button and the hyphen label have neither.
constexpr bool inputsAndOnlyInputsAreSpoken()
{
    // This compares presence on both sides, so a value row with a null spoken name fails, and so
    // does a button that was given one.
    return std::ranges::all_of(MainControls,
                               [](const ControlRow &row) { return row.value.has_value() == (row.spoken != nullptr); });
}

// Each assertion runs its check over the whole table while compiling, so an edited row that breaks
// a rule stops the build rather than failing at run time.
static_assert(inputsFitTheirValues(), "a text belongs in an edit, the prefecture index in the drop-down list");
static_assert(everyValueHasOneInput(), "each of the fifteen values needs exactly one input");
static_assert(everyCommandHasOneButton(), "each of the copy commands needs exactly one button, with a hint");
static_assert(pictureButtonsCopy(), "a picture button has no caption, so it is known by the copy it makes");
static_assert(limitsBindEdits(), "a byte limit belongs to an edit that holds a value");
static_assert(inputsAndOnlyInputsAreSpoken(), "a screen reader names an input by its row; a button speaks its hint");

} // namespace

// This is a linear search in table order. The returned reference points into the static table and
// stays valid for the whole run.
const ControlRow &copyButtonRow(CopyCommand command)
{
    // everyCommandHasOneButton: the search always ends on a row.
    return *std::ranges::find(MainControls, std::optional(command), &ControlRow::command);
}

// The value is wrapped in an optional so that it compares against the value column; rows holding
// no value never match it.
const ControlRow &inputRow(const PersonalField &value)
{
    // everyValueHasOneInput: the search always ends on a row.
    return *std::ranges::find(MainControls, std::optional(value), &ControlRow::value);
}

// Reads the widget pointer that the window stored in ui through the row's member.
QWidget *control(const MainWindowUi &ui, const ControlRow &row)
{
    // std::visit hands the lambda the row's concrete pointer-to-member. Reading ui.*member gives
    // the typed widget pointer, which converts to QWidget * on return.
    return std::visit([&ui](auto member) -> QWidget * { return ui.*member; }, row.member);
}

// clang-format off
const std::array<MenuItemRow, 3> MainMenuItems = {{
    {&U::saveAction,  "SaveM",  "設定保存(&S)"},
    {&U::aboutAction, "AboutM", "バージョン情報(&A)"},
    {&U::closeAction, "CloseM", "閉じる(&C)"},
}};
// clang-format on
