/*
 * Builds the right-click and keyboard menus of copy buttons and personal-data inputs, and runs the
 * copies they offer. Widgets are registered with a copy command or a field; watch routes both the
 * context-menu request and Shift+F10 to showMenu, which asks menuFor for a new menu each time and
 * runs it modally. A copy entry composes text from the inputs' current data and puts it into the
 * sink; once setCopyDelivery has been called, it also passes the text on to be pasted or typed.
 * The postal-code menus also fill the address from a dictionary, and the last fill is remembered
 * so that Undo and Redo in the address inputs step it as one change.
 */
#include "CopyMenus.h"

#include "ClipboardSink.h"
#include "CopyDelivery.h"
#include "CopyShapes.h"
#include "EntryValidator.h"
#include "MainLayout.h"
#include "MessageBoxes.h"
#include "PersonalInputs.h"
#include "PostalDictionary.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace {

// A set of copy commands, for the rows of a table.
class CommandSet
{
public:
    // One bit per command, so a set is a 32-bit mask built at compile time; the static_assert
    // below keeps every command inside it.
    constexpr CommandSet(std::initializer_list<CopyCommand> commands)
    {
        for (CopyCommand command : commands)
            m_bits |= bit(command);
    }
    static constexpr CommandSet all()
    {
        CommandSet every{};
        // Example: with five commands, (1 << 5) - 1 sets bits 0 to 4.
        every.m_bits = (quint32(1) << CopyCommandCount) - 1;
        return every;
    }
    constexpr bool contains(CopyCommand command) const { return m_bits & bit(command); }

private:
    static constexpr quint32 bit(CopyCommand command) { return quint32(1) << static_cast<int>(command); }
    quint32 m_bits = 0;
};
static_assert(CopyCommandCount <= 32);

// The compose functions share one signature so that a CopyEntry can hold any of them; the
// postal-code ones ignore the command.
QString asIs(CopyCommand command, const PersonalData &data)
{
    return composeCopyText(command, data);
}

// One instantiation per form, so the form is fixed in the function pointer stored in CopyEntries.
template<TextForm Form>
QString inForm(CopyCommand command, const PersonalData &data)
{
    return convertTextForm(composeCopyText(command, data), Form);
}

QString hyphensLeftOut(CopyCommand command, const PersonalData &data)
{
    return withoutHyphens(composeCopyText(command, data));
}

QString markedPostalCode(CopyCommand, const PersonalData &data)
{
    return postalCodeWithMark(data);
}

QString wholePostalAddress(CopyCommand, const PersonalData &data)
{
    return postalAddressLine(data);
}

// The buttons of the name, ふりがな and フリガナ rows, whose texts have a reading in kana.
constexpr CommandSet NameRows{
    CopyCommand::FullName,         CopyCommand::FamilyName,         CopyCommand::GivenName,
    CopyCommand::FullNameHiragana, CopyCommand::FamilyNameHiragana, CopyCommand::GivenNameHiragana,
    CopyCommand::FullNameKatakana, CopyCommand::FamilyNameKatakana, CopyCommand::GivenNameKatakana,
};

// The copies of the postal code's row, the telephone and the fax, which forms may want as digits only.
constexpr CommandSet NumberCopies{
    CopyCommand::PostalCode, CopyCommand::PostalCodeFirst, CopyCommand::PostalCodeLast, CopyCommand::Telephone,
    CopyCommand::Fax,
};

// The fields whose input offers the address that the postal code gives.
const PersonalField PostalCodeFields[] = {&PersonalData::postalCodeFirst, &PersonalData::postalCodeLast};

// Access keys of the copies in an input's menu, in their order; the edit's own entries use letters.
constexpr char CopyAccessKeys[] = "123456789";

// Object name of the fill entry, the same in the button's menu and in the postal-code inputs'
// menus.
constexpr const char *FillActionName = "fillAddress";

// One entry of a copy's menu: the same entries whether the menu is a copy button's or a submenu of an
// input's. Letters for access keys, since digits are the input menu's own. Each form can also be
// typed into the previous window, from a submenu with the same letters.
struct CopyEntry
{
    const char *name;     // object name of the menu entry
    const char *text;     // "(&X)" marks the access key, as in the menu bar
    const char *typeName; // the entry that types this form
    const char *typeText;
    // The commands that get this entry; the hiragana form, for example, appears only for the name
    // rows.
    CommandSet offeredFor;
    // Called with the command of the button or submenu the menu was built for, and the inputs'
    // current data.
    QString (*compose)(CopyCommand command, const PersonalData &data);
};

// clang-format off
constexpr CopyEntry CopyEntries[] = {
    {"copyAsIs",           "そのままコピー(&C)",           "typeAsIs",           "そのまま入力(&C)",           CommandSet::all(),          asIs},
    {"copyFullWidth",      "全角でコピー(&Z)",             "typeFullWidth",      "全角で入力(&Z)",             CommandSet::all(),          inForm<TextForm::FullWidth>},
    {"copyHalfWidth",      "半角でコピー(&H)",             "typeHalfWidth",      "半角で入力(&H)",             CommandSet::all(),          inForm<TextForm::HalfWidth>},
    {"copyHiragana",       "ひらがなでコピー(&G)",         "typeHiragana",       "ひらがなで入力(&G)",         NameRows,                   inForm<TextForm::Hiragana>},
    {"copyKatakana",       "カタカナでコピー(&K)",         "typeKatakana",       "カタカナで入力(&K)",         NameRows,                   inForm<TextForm::Katakana>},
    {"copyWithoutHyphens", "ハイフンなしでコピー(&N)",     "typeWithoutHyphens", "ハイフンなしで入力(&N)",     NumberCopies,               hyphensLeftOut},
    {"copyWithMark",       "〒付きでコピー(&T)",           "typeWithMark",       "〒付きで入力(&T)",           {CopyCommand::PostalCode}, markedPostalCode},
    {"copyPostalAddress",  "〒と住所をまとめてコピー(&M)", "typePostalAddress",  "〒と住所をまとめて入力(&M)", {CopyCommand::FullAddress},   wholePostalAddress},
};
// clang-format on

// The entries that follow the forms in every copy's menu, when the copies are handed on.
constexpr const char *TypeMenuName = "typeIntoPreviousWindow";
constexpr const char *TypeMenuText = "前のウィンドウに入力(&I)";
constexpr const char *PasteOnClickName = "pasteOnClick";
constexpr const char *PasteOnClickText = "クリックで貼り付けまで行う(&P)";

bool isPostalCodeField(const PersonalField &field)
{
    // Compares member pointers: an input is a postal-code field only when it was registered with
    // one of the two code members.
    return std::ranges::find(PostalCodeFields, field) != std::end(PostalCodeFields);
}

// The values that the address lookup reads or changes.
const PersonalField AddressFillFields[] = {&PersonalData::postalCodeFirst, &PersonalData::postalCodeLast,
                                           &PersonalData::prefecture, &PersonalData::addressLine1};

// Compares only the four values the fill reads or writes, so edits to other fields leave the
// fill's undo and redo available.
bool sameAddressFill(const PersonalData &a, const PersonalData &b)
{
    return a.postalCodeFirst == b.postalCodeFirst && a.postalCodeLast == b.postalCodeLast
        && a.prefecture == b.prefecture && a.addressLine1 == b.addressLine1;
}

// One of the entries that QLineEdit puts in its menu, found by its text: Qt names none of them.
QAction *editEntry(QMenu *menu, const char *sourceText)
{
    // Looked up under QLineEdit's translation context, so it matches the text the menu shows; only
    // the part before a tab is compared, which drops the shortcut shown after it.
    const QString text = QLineEdit::tr(sourceText);
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == text)
            return action;
    }
    return nullptr;
}

// Points a menu entry of the edit's at another slot.
template<typename Slot>
void redirect(QAction *action, QWidget *edit, QObject *context, Slot slot)
{
    if (!action)
        return;
    // Dropping every connection from the action to the edit removes the edit's own handler, so the
    // entry runs only the new slot; a null action is left alone.
    QObject::disconnect(action, nullptr, edit, nullptr);
    QObject::connect(action, &QAction::triggered, context, slot);
}

} // namespace

// Parented to owner, which also parents the menus; sink and inputs are held by reference and must
// outlive this object.
CopyMenus::CopyMenus(QWidget *owner, ClipboardSink &sink, PersonalInputs &inputs, const QString &executablePath)
    : QObject(owner)
    , m_owner(owner)
    , m_sink(sink)
    , m_inputs(inputs)
    , m_executablePath(executablePath)
{
    setObjectName(QStringLiteral("CopyMenus"));
}

CopyMenus::~CopyMenus() = default;

void CopyMenus::addCopyButton(QAbstractButton *button, CopyCommand command)
{
    // Registering the same widget again replaces its command.
    m_copyButtons.insert(button, command);
    watch(button);
}

void CopyMenus::addInput(QWidget *input, const PersonalField &field)
{
    m_inputFields.insert(input, field);
    watch(input);
}

void CopyMenus::watch(QWidget *widget)
{
    // With CustomContextMenu the platform's context-menu event, from the mouse or the Menu key,
    // raises the signal handled here instead of the widget's own menu.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this, widget](const QPoint &position) { showMenu(widget, position); });
    // The menu key reaches the menu through the platform's context menu event; Shift+F10 does not.
    widget->installEventFilter(this);
}

bool CopyMenus::eventFilter(QObject *watched, QEvent *event)
{
    // Undo and Redo are taken only on widgets that touch the address fill, and only while the
    // remembered fill can be stepped; otherwise they reach the widget as usual.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (touchesAddressFill(watched)) {
            if (key->matches(QKeySequence::Undo) && stepAddressFill(PersonalInputs::Step::Undo))
                return true;
            if (key->matches(QKeySequence::Redo) && stepAddressFill(PersonalInputs::Step::Redo))
                return true;
        }
        // The keypad modifier is masked out, so Shift+F10 matches however the key is reported,
        // while Ctrl+Shift+F10 does not.
        if (key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            auto *widget = static_cast<QWidget *>(watched);
            // Where the platform opens a keyboard menu: at the text cursor, else in the middle.
            const QRect cursor = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // Example: a cursor rectangle at (4, 2) with a height of 16 puts the menu at its
            // bottom-left, (4, 17); a widget without a text cursor gets its centre.
            showMenu(widget, cursor.isValid() ? cursor.bottomLeft() : widget->rect().center());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<QMenu> CopyMenus::menuFor(QWidget *widget)
{
    // A copy button's menu holds only its copy entries; the postal-code button adds the fill entry
    // after a separator.
    if (const auto button = m_copyButtons.constFind(widget); button != m_copyButtons.constEnd()) {
        auto menu = std::make_unique<QMenu>(m_owner);
        addCopyEntries(menu.get(), button.value(), widget);
        if (button.value() == CopyCommand::PostalCode) {
            menu->addSeparator();
            addFillAction(menu.get());
        }
        return menu;
    }

    const auto input = m_inputFields.constFind(widget);
    if (input == m_inputFields.constEnd())
        return nullptr;
    // An edit's usual menu keeps undo, cut, copy and paste, below the copies.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr deletes
    // it after exec; an input that is not a line edit gets an empty menu on owner.
    std::unique_ptr<QMenu> menu(edit ? edit->createStandardContextMenu() : new QMenu(m_owner));
    // Everything added below is inserted before this first entry of the edit's own, so it lands
    // above the edit's entries in order of insertion; with a null first, as on an empty menu, each
    // insertion appends.
    QAction *first = menu->actions().value(0);
    const QList<CopyCommand> commands = commandsReading(input.value());
    // Digits 1 to 9 are the access keys; sizeof counts the terminating zero, so the bound of 10
    // allows at most nine commands reading one field.
    Q_ASSERT(commands.size() < qsizetype(sizeof CopyAccessKeys));
    for (qsizetype i = 0; i < commands.size(); ++i) {
        // Named and worded as the button that makes the copy.
        const ControlRow &button = copyButtonRow(commands[i]);
        // Example: the third command's submenu is titled with the button's hint followed by (&3).
        auto *copies =
            new QMenu(QStringLiteral("%1(&%2)").arg(QString::fromUtf8(button.hint)).arg(CopyAccessKeys[i]), menu.get());
        copies->setObjectName(QString::fromLatin1(button.objectName));
        copies->menuAction()->setObjectName(copies->objectName());
        addCopyEntries(copies, commands[i], widget);
        menu->insertMenu(first, copies);
    }
    if (isPostalCodeField(input.value()))
        addFillAction(menu.get(), first);
    if (first)
        menu->insertSeparator(first);
    if (edit)
        adjustEditEntries(menu.get(), edit);
    return menu;
}

void CopyMenus::adjustEditEntries(QMenu *menu, QWidget *edit)
{
    auto *lineEdit = static_cast<QLineEdit *>(edit);
    // Paste is rerouted on every input; undo and redo are rerouted only on inputs the fill
    // touches.
    redirect(editEntry(menu, "&Paste"), edit, this, [lineEdit] { EntryValidator::paste(lineEdit); });
    if (!touchesAddressFill(edit))
        return;
    // Enabled by hand, since the edit's own undo stack may be empty when the fill is what can be
    // undone.
    if (canStepAddressFill(PersonalInputs::Step::Undo)) {
        QAction *undo = editEntry(menu, "&Undo");
        redirect(undo, edit, this, [this] { stepAddressFill(PersonalInputs::Step::Undo); });
        if (undo)
            undo->setEnabled(true);
    }
    if (canStepAddressFill(PersonalInputs::Step::Redo)) {
        QAction *redo = editEntry(menu, "&Redo");
        redirect(redo, edit, this, [this] { stepAddressFill(PersonalInputs::Step::Redo); });
        if (redo)
            redo->setEnabled(true);
    }
}

void CopyMenus::addCopyEntries(QMenu *menu, CopyCommand command, QWidget *origin)
{
    // Two passes over the same table keep the copy and type entries in the same order with the
    // same letters; the lambdas capture entry by reference into CopyEntries, which has static
    // storage.
    for (const CopyEntry &entry : CopyEntries) {
        if (!entry.offeredFor.contains(command))
            continue;
        QAction *action = menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromLatin1(entry.name));
        connect(action, &QAction::triggered, this,
                [this, command, &entry, origin] { copy(command, entry.compose, origin, Purpose::Copy); });
    }
    // Without a delivery the menu holds only the copy entries: no typing submenu and no paste-mode
    // switch.
    if (!m_delivery)
        return;

    menu->addSeparator();
    auto *typing = new QMenu(QString::fromUtf8(TypeMenuText), menu);
    typing->setObjectName(QString::fromLatin1(TypeMenuName));
    typing->menuAction()->setObjectName(typing->objectName());
    for (const CopyEntry &entry : CopyEntries) {
        if (!entry.offeredFor.contains(command))
            continue;
        QAction *action = typing->addAction(QString::fromUtf8(entry.typeText));
        action->setObjectName(QString::fromLatin1(entry.typeName));
        connect(action, &QAction::triggered, this,
                [this, command, &entry, origin] { copy(command, entry.compose, origin, Purpose::Type); });
    }
    menu->addMenu(typing);

    QAction *pasteOnClick = menu->addAction(QString::fromUtf8(PasteOnClickText));
    pasteOnClick->setObjectName(QString::fromLatin1(PasteOnClickName));
    pasteOnClick->setCheckable(true);
    pasteOnClick->setChecked(m_delivery->pasteOnClick());
    // Read from the delivery each time a menu is built and written straight back to it, so every
    // menu shows the current mode.
    connect(pasteOnClick, &QAction::toggled, m_delivery, &CopyDelivery::setPasteOnClick);
}

void CopyMenus::addFillAction(QMenu *menu, QAction *before)
{
    auto *action = new QAction(QStringLiteral("郵便番号から住所を入力(&Y)"), menu);
    menu->insertAction(before, action);
    action->setObjectName(QString::fromLatin1(FillActionName));
    // Checked each time a menu is built: without a dictionary the entry stays in the menu but is
    // disabled, with a tooltip saying where to get one, and the menu has to be told to show
    // tooltips.
    if (dictionaryPath().isEmpty()) {
        action->setEnabled(false);
        action->setText(QStringLiteral("郵便番号から住所を入力（郵便番号辞書がありません）"));
        action->setToolTip(QStringLiteral("郵便番号辞書 %1 が見つかりません。パッケージ skkdic-extra を入れるか、"
                                          "このプログラムと同じフォルダーに置いてください。")
                               .arg(QString::fromLatin1(PostalDictionaryFileName)));
        menu->setToolTipsVisible(true);
    }
    connect(action, &QAction::triggered, this, &CopyMenus::fillAddressFromPostalCode);
}

void CopyMenus::showMenu(QWidget *widget, const QPoint &position)
{
    // position is in the widget's coordinates on both paths, the context-menu signal and
    // Shift+F10.
    if (std::unique_ptr<QMenu> menu = menuFor(widget))
        menu->exec(widget->mapToGlobal(position));
}

void CopyMenus::copy(CopyCommand command, Compose compose, QWidget *origin, Purpose purpose)
{
    MessageBoxes::reportingErrors(m_owner, [&] {
        const QString text = compose(command, m_inputs.currentData());
        // The text is in the sink before any hand-over starts, so a paste or typing that fails
        // still leaves the copy made.
        m_sink.putText(text);
        if (!m_delivery)
            return;
        if (purpose == Purpose::Type)
            m_delivery->typeIntoPreviousWindow(origin, text);
        else
            m_delivery->copied(origin, text);
    });
}

void CopyMenus::setCopyDelivery(CopyDelivery *delivery)
{
    m_delivery = delivery;
}

QString CopyMenus::dictionaryPath() const
{
    // A path that has been set takes precedence, but only while it names an existing file;
    // otherwise the result is empty and no search is made.
    if (m_dictionaryPath)
        return QFileInfo(*m_dictionaryPath).isFile() ? *m_dictionaryPath : QString();
    return findPostalDictionary(m_executablePath);
}

void CopyMenus::setDictionaryPath(const QString &path)
{
    m_dictionaryPath = path;
}

void CopyMenus::setAddressChooser(AddressChooser chooser)
{
    m_chooser = std::move(chooser);
}

std::optional<QString> CopyMenus::chooseAddress(const QStringList &addresses)
{
    // A chooser set from outside replaces the dialog; an empty optional means no address was
    // chosen.
    if (m_chooser)
        return m_chooser(addresses);
    bool chosen = false;
    const QString address = QInputDialog::getItem(m_owner, QStringLiteral("住所の選択"),
                                                  QStringLiteral("この郵便番号の住所はいくつかあります。"
                                                                 "どれを入力しますか？"),
                                                  addresses, 0, false, &chosen);
    return chosen ? std::optional(address) : std::nullopt;
}

void CopyMenus::fillAddressFromPostalCode()
{
    MessageBoxes::reportingErrors(m_owner, [&] {
        const PersonalData values = m_inputs.currentData();
        // The two code inputs are joined before normalising; an empty result ends the fill with a
        // warning.
        const QString code = normalizedPostalCode(values.postalCodeFirst + values.postalCodeLast);
        if (code.isEmpty()) {
            MessageBoxes::show(m_owner, MessageBoxes::Icon::Warning, QStringLiteral("警告"),
                               QStringLiteral("郵便番号を７桁の数字で入れてください"));
            return;
        }
        const QString path = dictionaryPath();
        if (path.isEmpty()) {
            MessageBoxes::show(m_owner, MessageBoxes::Icon::Warning, QStringLiteral("警告"),
                               QStringLiteral("郵便番号辞書がありません（パッケージ skkdic-extra）"));
            return;
        }
        // Loaded on the first fill and kept; it is made again only when the path it came from
        // changes.
        if (!m_dictionary || m_dictionary->path() != path)
            m_dictionary = std::make_unique<PostalDictionary>(path);

        const QStringList addresses = m_dictionary->lookup(code);
        if (addresses.isEmpty()) {
            // Example: a code of 1000001 is shown as 100-0001.
            MessageBoxes::show(
                m_owner, MessageBoxes::Icon::Information, QStringLiteral("お知らせ"),
                QStringLiteral("郵便番号 %1-%2 の住所は見つかりませんでした").arg(code.first(3), code.sliced(3)));
            return;
        }
        // A single address is taken as it is; several go to chooseAddress, and when none is chosen
        // everything stays as it was.
        std::optional<QString> address = addresses.front();
        if (addresses.size() > 1)
            address = chooseAddress(addresses);
        if (!address)
            return;

        // An address outside the list of prefectures goes whole into address line 1, so that copies still give all of
        // it.
        const SplitAddress split = splitAddress(*address);
        QString line = split.rest;
        const QString &typed = values.addressLine1;
        // Example: rest 千代田区千代田 with 千代田区千代田1-1 typed keeps the typed line, number and all. An
        // empty rest matches any typed line, which is then kept.
        if (typed.startsWith(split.rest)) {
            // Already there, with the number after it: nothing of it needs replacing.
            line = typed;
        } else if (!typed.trimmed().isEmpty()) {
            // Asked only when the typed line is neither blank nor already matching; any answer but
            // the first button leaves the inputs untouched.
            const int answer = MessageBoxes::ask(
                m_owner, MessageBoxes::Icon::Question, QStringLiteral("住所の入力"),
                QStringLiteral("市町村・番地には「%1」が入っています。\n郵便番号から調べた「%2」に置き換えますか？")
                    .arg(typed, split.rest),
                {QStringLiteral("置き換える(&R)"), QStringLiteral("今のままにする(&K)")}, 1, 1);
            if (answer != 0)
                return;
        }
        // Prefecture and line are written together; the fill is remembered only when one of the
        // four fill values actually changed, with undone false so that Undo is the step on offer.
        m_inputs.setAddress(split.prefecture, line);
        const PersonalData after = m_inputs.currentData();
        if (!sameAddressFill(after, values))
            m_addressFill = AddressFill{values, after, false};
    });
}

bool CopyMenus::touchesAddressFill(const QObject *widget) const
{
    // A postal-code copy button counts because its menu holds the fill; an input counts when its
    // field is one of the four values the fill reads or writes.
    const auto button = m_copyButtons.constFind(static_cast<const QWidget *>(widget));
    if (button != m_copyButtons.constEnd())
        return button.value() == CopyCommand::PostalCode;
    const auto input = m_inputFields.constFind(static_cast<const QWidget *>(widget));
    return input != m_inputFields.constEnd()
        && std::ranges::find(AddressFillFields, input.value()) != std::end(AddressFillFields);
}

bool CopyMenus::canStepAddressFill(PersonalInputs::Step step) const
{
    // A step is offered only in the direction the last fill is waiting for, undo while it is not
    // undone and redo once it is, and only while the four values still equal the state that step
    // leaves; any later edit of them withdraws it.
    if (!m_addressFill || m_addressFill->undone != (step == PersonalInputs::Step::Redo))
        return false;
    return sameAddressFill(m_inputs.currentData(),
                           step == PersonalInputs::Step::Undo ? m_addressFill->after : m_addressFill->before);
}

bool CopyMenus::stepAddressFill(PersonalInputs::Step step)
{
    if (!canStepAddressFill(step))
        return false;
    const PersonalData &target = step == PersonalInputs::Step::Undo ? m_addressFill->before : m_addressFill->after;
    // Only the prefecture and the line are passed, the two values the fill writes.
    m_inputs.stepAddress(step, target.prefecture, target.addressLine1);
    // Flipping undone makes the opposite step the only one available next.
    m_addressFill->undone = step == PersonalInputs::Step::Undo;
    return true;
}
