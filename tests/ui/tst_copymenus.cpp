/*
 * Checks the context menus that CopyMenus gives copy buttons and inputs: which entries appear and
 * in what order, their titles and access keys, the converted forms they copy, and the postal-code
 * lookup that fills the address, with its questions, messages and undo. Each test starts from
 * init, which gives it a fresh temporary directory and routes message boxes into m_boxes, with
 * answers taken from m_answers. start builds a MainWindow that reads the fixture dictionary and
 * has a chooser that flags any unexpected choice; cleanup checks that flag. The trigger helpers
 * build a menu with menuFor and run one entry without showing it. BareMenus runs CopyMenus with no
 * window, against FakeClipboard and FakeInputs.
 */
#include "AppError.h"
#include "ClipboardSink.h"
#include "CopyMenus.h"
#include "EntryValidator.h"
#include "MainLayout.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "PersonalInputs.h"
#include "RecordedBoxes.h"
#include "SettingsFile.h"
#include "WorkedExample.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// EUC-JP: 1000005 has one address, 0100101 three, 9990000 one outside the prefectures.
const QString Fixture = QStringLiteral(TEGARU_TEST_DATA "/zipcode.jisyo");

// Looks only at the menu's top-level actions, not inside submenus, and returns the first match or
// null, so callers verify the result before using it.
QAction *findAction(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The entries this program adds; Qt's own have no object name.
QStringList ownActionNames(QMenu *menu)
{
    QStringList names;
    // Keeps the menu's order, so comparing the result with a list also checks the order;
    // separators and Qt's edit entries have no name and drop out.
    for (QAction *action : menu->actions()) {
        if (!action->objectName().isEmpty())
            names << action->objectName();
    }
    return names;
}

// Stands in for the clipboard: keeps every text it is given, or refuses it as a clipboard does
// while another program holds it open.
class FakeClipboard : public ClipboardSink
{
public:
    // Throws before anything is recorded, so texts only ever holds copies that went through.
    void putText(const QString &text) override
    {
        if (held)
            throw AppError(u"クリップボードを開くことができません"_s);
        texts << text;
    }

    // Set by a test to make the next putText refuse, and cleared to let copies through again.
    bool held = false;
    QStringList texts;
};

// Stands in for the window's inputs.
class FakeInputs : public PersonalInputs
{
public:
    // Returns the current data each time, so a value changed between two triggers reaches the
    // second copy.
    PersonalData currentData() const override { return data; }
    // Records every call in filled and also updates data; tests count filled to tell whether a
    // lookup filled anything.
    void setAddress(qint32 prefecture, const QString &address) override
    {
        filled.append({prefecture, address});
        data.prefecture = prefecture;
        data.addressLine1 = address;
    }
    // Updates the values but not filled, so filled counts only setAddress calls.
    void stepAddress(Step, qint32 prefecture, const QString &address) override
    {
        data.prefecture = prefecture;
        data.addressLine1 = address;
    }

    PersonalData data;
    QList<std::pair<qint32, QString>> filled;
};

// The menus without a window: a bare owner, a stand-in clipboard and stand-in inputs.
struct BareMenus
{
    // The members are built in declaration order, so owner, clipboard and inputs exist before
    // CopyMenus receives them.
    explicit BareMenus(const QString &executablePath)
        : menus(&owner, clipboard, inputs, executablePath)
    {
        // Points lookups at the fixture, not at a dictionary found beside the executable path.
        menus.setDictionaryPath(Fixture);
    }

    QWidget owner;
    FakeClipboard clipboard;
    FakeInputs inputs;
    // Declared last, so it is destroyed first, before the clipboard and inputs it refers to.
    CopyMenus menus;
};

} // namespace

class TestCopyMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void inputMenus_data();
    void inputMenus();
    void inputMenusReachEveryCopy();
    void accessKeys();
    void convertedCopy_data();
    void convertedCopy();
    void contextMenuEvents();
    void keyboardOnly_data();
    void keyboardOnly();

    void fillAddress_data();
    void fillAddress();
    void severalAddresses();
    void severalAddressesCancelled();
    void noAddress_data();
    void noAddress();
    void noDictionary();
    void dictionaryBesideExecutable();
    void fillAsksFirst_data();
    void fillAsksFirst();
    void fillUndone_data();
    void fillUndone();
    void fillUndoneAfterOtherEdits();

    void heldClipboard();
    void addressThroughInputs();

private:
    std::unique_ptr<MainWindow> start();
    // Relies on the window having a CopyMenus child; findChild returns null otherwise.
    CopyMenus *menusOf(MainWindow &window) const { return window.findChild<CopyMenus *>(); }
    static QWidget *child(MainWindow &window, const QString &name)
    {
        // Searches the whole central widget tree by object name and yields null when nothing
        // matches.
        return window.centralWidget()->findChild<QWidget *>(name);
    }
    // Runs a menu entry as a click on it would: the menu is built, never shown.
    void trigger(CopyMenus &menus, QWidget *target, const QString &action);
    // Looks the target up by name, then runs the entry through the menus of that window.
    void trigger(MainWindow &window, const QString &widget, const QString &action);
    // An empty array when the file is missing, so comparing before and after also catches a file
    // that the action created.
    QByteArray settingsBytes() const;

    // Replaced in each init, so a Setting.ini written by one test or data row never reaches the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<ShownBox> m_boxes;
    QList<int> m_answers; // for the questions, in their order
    // Set by the default chooser installed in start, and checked in cleanup.
    bool m_askedUnexpectedly = false;
};

void TestCopyMenus::init()
{
    // A fresh directory for each test function and each data row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes.clear();
    m_answers.clear();
    m_askedUnexpectedly = false;
    // Message boxes go to m_boxes instead of waiting for a user, and questions take their answers
    // from m_answers.
    recordMessageBoxes(&m_boxes, &m_answers);
    // Gives the clipboard a known value, so a copy that did nothing shows as "before" rather than
    // as text left by an earlier test.
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestCopyMenus::cleanup()
{
    // Both are cleared so that nothing keeps writing into this test's members after it ends.
    MessageBoxes::setRecorder({});
    MessageBoxes::setAnswerer({});
    // Checked after the handlers are cleared, and reported against the test that caused the
    // question.
    QVERIFY2(!m_askedUnexpectedly, "a choice of addresses was asked for where the code has one or none");
}

std::unique_ptr<MainWindow> TestCopyMenus::start()
{
    // The executable path lies inside the temporary directory; the settings file and any
    // dictionary beside it are looked for there.
    auto window = std::make_unique<MainWindow>(m_dir->filePath(u"tegaru-copy"_s));
    menusOf(*window)->setDictionaryPath(Fixture);
    // By default, reaching the chooser is a failure: tests with one address or none must never
    // ask. Returning nullopt acts as a cancel.
    menusOf(*window)->setAddressChooser([this](const QStringList &) -> std::optional<QString> {
        m_askedUnexpectedly = true;
        return std::nullopt;
    });
    return window;
}

void TestCopyMenus::trigger(CopyMenus &menus, QWidget *target, const QString &action)
{
    // menuFor hands over ownership and returns null for a widget that has no menu; the menu lives
    // until the helper returns, after the entry has run.
    std::unique_ptr<QMenu> menu = menus.menuFor(target);
    QVERIFY(menu);
    QAction *entry = findAction(menu.get(), action);
    QVERIFY2(entry, qPrintable(action));
    // A disabled entry does nothing when clicked, so the test insists that it is enabled.
    QVERIFY(entry->isEnabled());
    // Emits triggered without showing the menu, so the connected copy or fill runs before trigger
    // returns.
    entry->trigger();
}

void TestCopyMenus::trigger(MainWindow &window, const QString &widget, const QString &action)
{
    // A QVERIFY failure here returns from this helper only; the test is still marked failed, but
    // its caller goes on.
    auto *target = window.centralWidget()->findChild<QWidget *>(widget);
    QVERIFY(target);
    trigger(*menusOf(window), target, action);
}

QByteArray TestCopyMenus::settingsBytes() const
{
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    // An unreadable file counts as empty, like a missing one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCopyMenus::menus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries");
    const QStringList widths{u"copyAsIs"_s, u"copyFullWidth"_s, u"copyHalfWidth"_s};
    const QStringList kana = widths + QStringList{u"copyHiragana"_s, u"copyKatakana"_s};
    // One row for each copy command, named after its button's object name.
    for (const CopyCommandInfo &info : CopyCommands) {
        const char *name = copyButtonRow(info.command).objectName;
        const QString button = QString::fromLatin1(name);
        // Name buttons also offer hiragana and katakana after the three widths; every other button
        // offers the widths only.
        QStringList entries = button.startsWith(u"Name"_s) ? kana : widths;
        // Postal code parts, telephone and fax add a copy without hyphens.
        if (button.startsWith(u"AddNo"_s) || button == u"TelBitBtn"_s || button == u"FAXBitBtn"_s)
            entries << u"copyWithoutHyphens"_s;
        if (button == u"AddNoBitBtn"_s)
            entries << u"copyWithMark"_s;
        if (button == u"AddBitBtn"_s)
            entries << u"copyPostalAddress"_s;
        // After the forms, what hands the copy on to the window the user came from.
        entries << u"typeIntoPreviousWindow"_s << u"pasteOnClick"_s;
        // Only the full postal code button offers the lookup, after the hand-on entries; its list
        // has eight entries: three widths, without hyphens, with mark, type, paste and fill.
        if (button == u"AddNoBitBtn"_s)
            entries << u"fillAddress"_s;
        QTest::newRow(name) << button << entries;
    }
}

void TestCopyMenus::menus()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    auto window = start();
    auto *widget = window->centralWidget()->findChild<QAbstractButton *>(button);
    // The menu is shown through customContextMenuRequested, not through the widget's default one.
    QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
    std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget);
    QVERIFY(menu);
    // Compares names in order, so a reordered menu fails here.
    QCOMPARE(ownActionNames(menu.get()), entries);
    QCOMPARE(findAction(menu.get(), u"copyAsIs"_s)->text(), u"そのままコピー(&C)"_s);
    QCOMPARE(findAction(menu.get(), u"copyFullWidth"_s)->text(), u"全角でコピー(&Z)"_s);
    QCOMPARE(findAction(menu.get(), u"copyHalfWidth"_s)->text(), u"半角でコピー(&H)"_s);
    if (entries.contains(u"copyWithoutHyphens"_s))
        QCOMPARE(findAction(menu.get(), u"copyWithoutHyphens"_s)->text(), u"ハイフンなしでコピー(&N)"_s);
    if (entries.contains(u"copyWithMark"_s))
        QCOMPARE(findAction(menu.get(), u"copyWithMark"_s)->text(), u"〒付きでコピー(&T)"_s);
    if (entries.contains(u"copyPostalAddress"_s))
        QCOMPARE(findAction(menu.get(), u"copyPostalAddress"_s)->text(), u"〒と住所をまとめてコピー(&M)"_s);
    if (entries.contains(u"copyHiragana"_s)) {
        QCOMPARE(findAction(menu.get(), u"copyHiragana"_s)->text(), u"ひらがなでコピー(&G)"_s);
        QCOMPARE(findAction(menu.get(), u"copyKatakana"_s)->text(), u"カタカナでコピー(&K)"_s);
    }

    // Every form can be typed as well, with the same letter; the paste mode is a switch, off at first.
    QAction *typing = findAction(menu.get(), u"typeIntoPreviousWindow"_s);
    QCOMPARE(typing->text(), u"前のウィンドウに入力(&I)"_s);
    QVERIFY(typing->menu());
    QStringList typed;
    for (QAction *form : typing->menu()->actions()) {
        typed << form->objectName();
        // Drops the first four characters of the typed form's name and puts copy in their place,
        // so each typed form must have a copy entry with the same ending.
        const QAction *copying = findAction(menu.get(), u"copy"_s + form->objectName().sliced(4));
        QVERIFY2(copying, qPrintable(form->objectName()));
        // QKeySequence::mnemonic reads the letter after the ampersand, so the typed form and its
        // copy share one access key.
        QCOMPARE(QKeySequence::mnemonic(form->text()), QKeySequence::mnemonic(copying->text()));
        // Apart from 入力 standing where the copy says コピー, the texts must match exactly.
        QCOMPARE(form->text().replace(u"入力"_s, u"コピー"_s), copying->text());
    }
    // The typed forms are all entries but the two hand-on entries and, where present, the lookup;
    // for AddNoBitBtn that is 8 − 3 = 5.
    QCOMPARE(typed.size(), entries.size() - (entries.contains(u"fillAddress"_s) ? 3 : 2));
    QAction *pasteOnClick = findAction(menu.get(), u"pasteOnClick"_s);
    QCOMPARE(pasteOnClick->text(), u"クリックで貼り付けまで行う(&P)"_s);
    // A checkable switch that starts unchecked, so a plain click only copies until the user turns
    // it on.
    QVERIFY(pasteOnClick->isCheckable());
    QVERIFY(!pasteOnClick->isChecked());
}

void TestCopyMenus::inputMenus_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("titles");
    // The copies that read the input's value, its own first, each a submenu.
    // clang-format off
    QTest::newRow("NameE") << u"NameE"_s << QStringList{u"NameSB"_s, u"NameBitBtn"_s}
        << QStringList{u"姓をコピー(&1)"_s, u"名前（姓名）をコピー(&2)"_s};
    // The rows list each input's own copy first, then the broader copies that read it too.
    QTest::newRow("NameRE holds the hiragana") << u"NameRE"_s << QStringList{u"NameRSB"_s, u"NameRBitBtn"_s}
        << QStringList{u"姓のふりがな（平仮名）をコピー(&1)"_s, u"ふりがな（平仮名）をコピー(&2)"_s};
    QTest::newRow("NameREE holds the katakana") << u"NameREE"_s << QStringList{u"NameRESB"_s, u"NameREBitBtn"_s}
        << QStringList{u"姓のフリガナ（片仮名）をコピー(&1)"_s, u"フリガナ（片仮名）をコピー(&2)"_s};
    // The postal code inputs end with the lookup, which is a plain entry and not a submenu.
    QTest::newRow("ANE") << u"ANE"_s << QStringList{u"AddNoSB"_s, u"AddNoBitBtn"_s, u"fillAddress"_s}
        << QStringList{u"郵便番号（前３桁）をコピー(&1)"_s, u"郵便番号（７桁）をコピー(&2)"_s,
                       u"郵便番号から住所を入力(&Y)"_s};
    QTest::newRow("ANE2") << u"ANE2"_s << QStringList{u"AddNo2SB"_s, u"AddNoBitBtn"_s, u"fillAddress"_s}
        << QStringList{u"郵便番号（後４桁）をコピー(&1)"_s, u"郵便番号（７桁）をコピー(&2)"_s,
                       u"郵便番号から住所を入力(&Y)"_s};
    QTest::newRow("AddCB") << u"AddCB"_s << QStringList{u"AddCBSB"_s, u"AddCBESB"_s, u"AddBitBtn"_s}
        << QStringList{u"県をコピー(&1)"_s, u"県と市町村・番地をコピー(&2)"_s,
                       u"都道府県・住所１・住所２をコピー(&3)"_s};
    QTest::newRow("AddE") << u"AddE"_s << QStringList{u"AddSB"_s, u"AddCBESB"_s, u"AddEESB"_s, u"AddBitBtn"_s}
        << QStringList{u"住所１をコピー(&1)"_s, u"県と市町村・番地をコピー(&2)"_s,
                       u"市町村・番地とアパート名をコピー(&3)"_s, u"都道府県・住所１・住所２をコピー(&4)"_s};
    QTest::newRow("Add2E") << u"Add2E"_s << QStringList{u"Add2SB"_s, u"AddEESB"_s, u"AddBitBtn"_s}
        << QStringList{u"住所２をコピー(&1)"_s, u"市町村・番地とアパート名をコピー(&2)"_s,
                       u"都道府県・住所１・住所２をコピー(&3)"_s};
    QTest::newRow("FaxE") << u"FaxE"_s << QStringList{u"FAXBitBtn"_s} << QStringList{u"ファックスをコピー(&1)"_s};
    QTest::newRow("Mail2E") << u"Mail2E"_s << QStringList{u"EMail2BitBtn"_s}
        << QStringList{u"メールアドレス２をコピー(&1)"_s};
    // clang-format on
}

// For each input, checks the entry names, their titles, each submenu against its button's menu,
// and what follows the copies.
void TestCopyMenus::inputMenus()
{
    QFETCH(QString, input);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, titles);
    auto window = start();
    auto *widget = window->centralWidget()->findChild<QWidget *>(input);
    // Inputs get their menu the same custom way as buttons.
    QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
    std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget);
    QVERIFY(menu);
    QCOMPARE(ownActionNames(menu.get()), entries);
    QStringList texts;
    for (const QString &entry : entries)
        texts << findAction(menu.get(), entry)->text();
    QCOMPARE(texts, titles);
    // Each copy's submenu offers what its button's menu offers.
    for (const QString &entry : entries) {
        QAction *copies = findAction(menu.get(), entry);
        // The lookup runs directly, so it has no submenu to compare.
        if (entry == u"fillAddress"_s) {
            QVERIFY(!copies->menu());
            continue;
        }
        QVERIFY(copies->menu());
        // The temporary menu from menuFor lives until the end of this statement, which is long
        // enough for ownActionNames to read it.
        QStringList expected = ownActionNames(menusOf(*window)->menuFor(child(*window, entry)).get());
        // Buttons show the lookup in their own menu, but inside an input's submenu it is left out.
        expected.removeAll(u"fillAddress"_s);
        QCOMPARE(ownActionNames(copies->menu()), expected);
    }

    // An edit keeps its own entries, below the copies; the drop-down list has none.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    // A combo box's menu holds only the copy entries, and nothing follows them.
    if (!edit) {
        QCOMPARE(menu->actions().size(), entries.size());
        return;
    }
    // Built here only to learn Qt's entries; the caller owns the returned menu, so the unique_ptr
    // deletes it.
    const std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
    QStringList standardTexts;
    for (QAction *action : standard->actions())
        standardTexts << action->text();
    QStringList tail;
    // The tail starts at the separator after the copies, whose text is empty; hence the leading
    // empty string in the expected list.
    for (QAction *action : menu->actions().sliced(entries.size()))
        tail << action->text();
    QCOMPARE(tail, QStringList{QString()} + standardTexts);
    QVERIFY(menu->actions().at(entries.size())->isSeparator());
}

// Collects button/entry pairs from both sides and runs each pair both ways, so every copy is
// offered by some input and copies the same text.
void TestCopyMenus::inputMenusReachEveryCopy()
{
    // Whatever a copy button's menu offers, some input's menu offers too, and it copies the same.
    auto window = start();
    // Keys such as AddNoBitBtn/copyWithMark; the lookup is left out because inputs offer it on
    // their own, not under a copy.
    QSet<QString> offeredByButtons;
    for (const CopyCommandInfo &info : CopyCommands) {
        const QString button = QString::fromLatin1(copyButtonRow(info.command).objectName);
        std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(child(*window, button));
        for (const QString &entry : ownActionNames(menu.get())) {
            if (entry != u"fillAddress"_s)
                offeredByButtons << button + u'/' + entry;
        }
    }
    QSet<QString> offeredByInputs;
    // Rows with a value are the inputs; controls without one have no copies to offer.
    for (const ControlRow &row : MainControls) {
        if (!row.value)
            continue;
        QWidget *input = child(*window, QString::fromLatin1(row.objectName));
        std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(input);
        // Entries with no submenu are the lookup and Qt's edit entries, which copy nothing.
        for (QAction *copies : menu->actions()) {
            if (!copies->menu())
                continue;
            for (QAction *entry : copies->menu()->actions()) {
                if (entry->isSeparator())
                    continue;
                offeredByInputs << copies->objectName() + u'/' + entry->objectName();
                // The clipboard is reset before each run, so each compared text comes from that
                // run alone.
                QGuiApplication::clipboard()->setText(u"before"_s);
                trigger(*window, copies->objectName(), entry->objectName());
                const QString byButton = QGuiApplication::clipboard()->text();
                QGuiApplication::clipboard()->setText(u"before"_s);
                entry->trigger();
                QCOMPARE(QGuiApplication::clipboard()->text(), byButton);
            }
        }
    }
    // Equal sets: no button entry lacks an input route, and no input offers an entry that its
    // button lacks.
    QCOMPARE(offeredByInputs, offeredByButtons);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::accessKeys()
{
    // Every entry of ours can be chosen by a key, and no two entries of one menu share it, Qt's own
    // entries of an edit's menu included.
    auto window = start();
    // The menus are kept alive here, so the submenu pointers gathered into all stay valid through
    // the checks.
    std::vector<std::unique_ptr<QMenu>> menus;
    for (QWidget *widget : window->centralWidget()->findChildren<QWidget *>()) {
        // Widgets without a menu give null and are skipped; the count below proves only buttons
        // and inputs have one.
        if (std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget))
            menus.push_back(std::move(menu));
    }
    // Every copy button and every input has one.
    QCOMPARE(int(menus.size()), CopyCommandCount + PersonalFieldCount);
    QList<QMenu *> all;
    for (const auto &menu : menus) {
        all << menu.get();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                all << action->menu();
        }
    }
    for (QMenu *menu : all) {
        // A fresh set for each menu: the same letter may recur in different menus, but not within
        // one.
        QSet<int> keys;
        for (QAction *action : menu->actions()) {
            // Only entries that can be chosen take part.
            if (action->isSeparator() || !action->isEnabled())
                continue;
            // Empty for a text without an ampersand.
            const QKeySequence key = QKeySequence::mnemonic(action->text());
            // Our entries, which carry object names, must have a key; Qt's entries without one are
            // let through.
            if (!action->objectName().isEmpty())
                QVERIFY2(!key.isEmpty(), qPrintable(action->text()));
            if (key.isEmpty())
                continue;
            // toCombined folds key and modifiers into one int, so keys can be compared as set
            // members.
            QVERIFY2(!keys.contains(key[0].toCombined()), qPrintable(action->text()));
            keys << key[0].toCombined();
        }
    }
}

void TestCopyMenus::convertedCopy_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("input2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("converted");
    // plain is what a left click on the button copies, as a check that the menu form did not
    // change the ordinary copy.
    QTest::addColumn<QString>("plain");
    // The separators the commands put in are ASCII; full width widens the space too.
    // clang-format off
    QTest::newRow("half-width katakana to full width")
        << u"NameREE"_s << u"ﾔﾏﾀﾞ"_s << u"NameRE2E"_s << u"ﾊﾅｺ"_s << u"NameREBitBtn"_s << u"copyFullWidth"_s
        << u"ヤマダ\u3000ハナコ"_s << u"ﾔﾏﾀﾞ\u0020ﾊﾅｺ"_s;
    QTest::newRow("full-width postal code to half width")
        << u"ANE"_s << u"１００"_s << u"ANE2"_s << u"０００５"_s << u"AddNoBitBtn"_s << u"copyHalfWidth"_s
        << u"100\u002D0005"_s << u"１００\u002D０００５"_s;
    QTest::newRow("katakana typed for the hiragana reading")
        << u"NameRE"_s << u"ヤマダ"_s << u"NameR2E"_s << u"ハナコ"_s << u"NameRBitBtn"_s << u"copyHiragana"_s
        << u"やまだ\u0020はなこ"_s << u"ヤマダ\u0020ハナコ"_s;
    QTest::newRow("one part of a name to katakana")
        << u"NameRE"_s << u"やまだ"_s << u"NameR2E"_s << u"はなこ"_s << u"NameR2SB"_s << u"copyKatakana"_s
        << u"ハナコ"_s << u"はなこ"_s;
    // Half width turns the long vowel marks between digit groups into ASCII hyphens, while the
    // plain copy keeps them as typed.
    QTest::newRow("telephone typed with long vowel marks")
        << u"TelE"_s << u"03ー1234ー5678"_s << u"FaxE"_s << QString() << u"TelBitBtn"_s << u"copyHalfWidth"_s
        << u"03\u002D1234\u002D5678"_s << u"03ー1234ー5678"_s;
    // This combined copy joins the two lines with no separator: 千代田区１－１ and コーポ２０１ become
    // 千代田区1-1ｺｰﾎﾟ201.
    QTest::newRow("combined address to half width")
        << u"AddE"_s << u"千代田区１－１"_s << u"Add2E"_s << u"コーポ２０１"_s << u"AddEESB"_s << u"copyHalfWidth"_s
        << u"千代田区1\u002D1ｺｰﾎﾟ201"_s << u"千代田区１－１コーポ２０１"_s;
    QTest::newRow("full-width telephone without hyphens")
        << u"TelE"_s << u"０３－１２３４－５６７８"_s << u"FaxE"_s << QString() << u"TelBitBtn"_s << u"copyWithoutHyphens"_s
        << u"0312345678"_s << u"０３－１２３４－５６７８"_s;
    QTest::newRow("one part of the postal code without hyphens")
        << u"ANE"_s << u"１００"_s << u"ANE2"_s << u"０００５"_s << u"AddNo2SB"_s << u"copyWithoutHyphens"_s
        << u"0005"_s << u"０００５"_s;
    // With ANE2 empty, the plain copy keeps a trailing hyphen, 100-, while the form with the mark
    // gives just 〒100.
    QTest::newRow("postal code's first part with its mark: no dangling hyphen")
        << u"ANE"_s << u"100"_s << u"ANE2"_s << QString() << u"AddNoBitBtn"_s << u"copyWithMark"_s
        << u"〒100"_s << u"100\u002D"_s;
    // With no postal code at all, the combined copy has no 〒 and matches the plain copy.
    QTest::newRow("address without a postal code: no lone mark")
        << u"AddE"_s << u"千代田区1-1"_s << u"Add2E"_s << u"コーポ201"_s << u"AddBitBtn"_s << u"copyPostalAddress"_s
        << u"千代田区1-1 コーポ201"_s << u"千代田区1-1 コーポ201"_s;
    QTest::newRow("mail address to full width")
        << u"Mail2E"_s << u"hanako@example.jp"_s << u"MailE"_s << QString() << u"EMail2BitBtn"_s << u"copyFullWidth"_s
        << u"ｈａｎａｋｏ＠ｅｘａｍｐｌｅ．ｊｐ"_s << u"hanako@example.jp"_s;
    // clang-format on
}

void TestCopyMenus::convertedCopy()
{
    QFETCH(QString, input);
    QFETCH(QString, value);
    QFETCH(QString, input2);
    QFETCH(QString, value2);
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, converted);
    QFETCH(QString, plain);
    auto window = start();
    // Read before anything runs, to prove at the end that copying writes no settings.
    const QByteArray saved = settingsBytes();
    // As a loaded file may hold them: whole, even where typing would have stopped.
    EntryValidator::setTextUnlimited(window->centralWidget()->findChild<QLineEdit *>(input), value);
    EntryValidator::setTextUnlimited(window->centralWidget()->findChild<QLineEdit *>(input2), value2);

    // The menu copy runs first, then a click; the click must still copy the plain form, since
    // paste on click is off.
    trigger(*window, button, action);
    QCOMPARE(QGuiApplication::clipboard()->text(), converted);

    QTest::mouseClick(window->centralWidget()->findChild<QAbstractButton *>(button), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);
    QVERIFY(m_boxes.isEmpty());
    // Neither route saves the values set above.
    QCOMPARE(settingsBytes(), saved);
}

void TestCopyMenus::contextMenuEvents()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "NameREE"), u"ﾔﾏﾀﾞ"_s);
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "NameRE2E"), u"ﾊﾅｺ"_s);
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "ANE"), u"１００"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0005"_s);

    // The menu runs its own event loop; the answer comes from inside it, as from a user.
    QStringList shown;
    // The zero timer is queued before the event is sent, so it fires inside the menu's own event
    // loop while the popup is active; entry is captured by value because the lambda outlives the
    // call.
    const auto answerMenu = [&](const QString &entry) {
        QTimer::singleShot(0, window.get(), [&shown, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // With no popup the lambda does nothing, leaving shown empty for the following compare
            // to catch.
            if (!menu)
                return;
            shown = ownActionNames(menu);
            if (QAction *action = findAction(menu, entry)) {
                // Return on the active entry triggers it and closes the menu, which ends the loop
                // that sendEvent waits in.
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
    };

    // What Qt makes of a right click and of the menu key.
    answerMenu(u"copyFullWidth"_s);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                            namedChild<QPushButton>(*window, "NameREBitBtn")->mapToGlobal(QPoint(5, 5)));
    // sendEvent is synchronous and returns only after the menu has closed, so the clipboard can be
    // read straight away.
    QApplication::sendEvent(namedChild<QPushButton>(*window, "NameREBitBtn"), &click);
    QCOMPARE(shown,
             (QStringList{u"copyAsIs"_s, u"copyFullWidth"_s, u"copyHalfWidth"_s, u"copyHiragana"_s, u"copyKatakana"_s,
                          u"typeIntoPreviousWindow"_s, u"pasteOnClick"_s}));
    // Full width turns ﾔﾏﾀﾞ ﾊﾅｺ into katakana with an ideographic space between the names.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"ヤマダ\u3000ハナコ"_s);

    shown.clear();
    answerMenu(u"fillAddress"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setFocus();
    const QPoint centre = namedChild<QLineEdit>(*window, "ANE2")->rect().center();
    // The keyboard reason, placed at the centre of the focused input, stands for the menu key.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, centre,
                          namedChild<QLineEdit>(*window, "ANE2")->mapToGlobal(centre));
    QApplication::sendEvent(namedChild<QLineEdit>(*window, "ANE2"), &key);
    QCOMPARE(shown, (QStringList{u"AddNo2SB"_s, u"AddNoBitBtn"_s, u"fillAddress"_s}));
    // The lookup accepted a full-width first part next to a half-width last part; AddE was empty,
    // so nothing was asked and no box appeared.
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), 12);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), u"千代田区丸の内"_s);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::keyboardOnly_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("copied");
    // Shift+F10 where the focus is, then the access keys: a copy's number, then the form's letter.
    QTest::newRow("NameE: family name as it is") << u"NameE"_s << u"1c"_s << u"山田"_s;
    QTest::newRow("NameRE: both readings in katakana") << u"NameRE"_s << u"2k"_s << u"ヤマダ ハナコ"_s;
    QTest::newRow("AddCB: prefecture and address in full width") << u"AddCB"_s << u"2z"_s << u"東京都千代田区１－１"_s;
    QTest::newRow("AddE: the whole address") << u"AddE"_s << u"4c"_s << u"東京都千代田区1-1 コーポ201"_s;
    QTest::newRow("TelE") << u"TelE"_s << u"1c"_s << u"03-1234-5678"_s;
    QTest::newRow("FaxE: digits only") << u"FaxE"_s << u"1n"_s << u"0312345679"_s;
    QTest::newRow("ANE: the postal code as digits") << u"ANE"_s << u"2n"_s << u"1000005"_s;
    QTest::newRow("ANE2: the postal code with its mark") << u"ANE2"_s << u"2t"_s << u"〒100-0005"_s;
    QTest::newRow("Add2E: postal code and address in one")
        << u"Add2E"_s << u"3m"_s << u"〒100-0005 東京都千代田区1-1 コーポ201"_s;
    // A captioned button holds the focus after a click; its own menu has no submenus.
    QTest::newRow("clicked TelBitBtn: full width") << u"TelBitBtn"_s << u"z"_s << u"０３－１２３４－５６７８"_s;
    QTest::newRow("clicked AddBitBtn: postal code and address in one")
        << u"AddBitBtn"_s << u"m"_s << u"〒100-0005 東京都千代田区1-1 コーポ201"_s;
    QTest::newRow("clicked NameREBitBtn: hiragana") << u"NameREBitBtn"_s << u"g"_s << u"やまだ はなこ"_s;
}

void TestCopyMenus::keyboardOnly()
{
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QString, copied);
    // Written before start, so the window loads the worked example's values.
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(workedExampleFile()) > 0);
    file.close();
    auto window = start();
    window->show();
    // Waits until the window is active, so the key clicks reach the focus widget.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *target = child(*window, focus);
    // A click is how a button gets focus; inputs take it directly.
    if (auto *button = qobject_cast<QPushButton *>(target))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QGuiApplication::clipboard()->setText(u"before"_s);

    // The menus run their own event loops; the keys come from inside them, as from a user.
    QStringList opened;
    // Runs inside the first menu's loop; each key either opens the next popup or chooses an entry,
    // and the popup is looked up afresh before each key.
    QTimer::singleShot(0, window.get(), [&] {
        for (QChar key : keys) {
            QWidget *popup = QApplication::activePopupWidget();
            if (!popup)
                break;
            // A key that opened nothing ends the loop early, so opened falls short of keys and the
            // size check fails.
            opened << popup->objectName();
            QTest::keyClick(popup, key.toLatin1());
        }
        // A key that chose nothing must not leave the test waiting on an open menu.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    // Shift+F10 makes Qt send a keyboard context menu event to the focused widget.
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(opened.size(), keys.size());
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    // The focus stays where it was; the offscreen platform does not activate the window again.
    QCOMPARE(window->focusWidget(), target);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::fillAddress_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The index AddCB should show afterwards; -1 leaves it with no selection.
    QTest::addColumn<int>("prefecture");
    QTest::addColumn<QString>("address");
    QTest::newRow("from the postal code button")
        << u"AddNoBitBtn"_s << u"100"_s << u"0005"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("from ANE") << u"ANE"_s << u"100"_s << u"0005"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("from ANE2, full-width digits")
        << u"ANE2"_s << u"１００"_s << u"０００５"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("line ending in CR LF") << u"AddNoBitBtn"_s << u"060"_s << u"0000"_s << 0 << u"札幌市中央区"_s;
    // The fixture gives this code an address outside the prefectures, so no prefecture is chosen
    // and the whole text goes into AddE.
    QTest::newRow("no known prefecture: all into AddE")
        << u"AddNoBitBtn"_s << u"999"_s << u"0000"_s << -1 << u"蝦夷共和国箱館五稜郭"_s;
}

void TestCopyMenus::fillAddress()
{
    QFETCH(QString, from);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, prefecture);
    QFETCH(QString, address);
    auto window = start();
    const QByteArray saved = settingsBytes();
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "ANE"), first);
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "ANE2"), second);
    // A prefecture other than the expected one, so the lookup's change shows.
    namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(46);
    // A non-empty AddE that differs from the address makes the lookup ask first.
    namedChild<QLineEdit>(*window, "AddE")->setText(u"old"_s);
    namedChild<QLineEdit>(*window, "Add2E")->setText(u"コーポ201"_s);

    // The address line holds text of the user's: it is replaced once the user says so.
    m_answers = {0};
    trigger(*window, from, u"fillAddress"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Question);
    QCOMPARE(m_boxes[0].text,
             u"市町村・番地には「old」が入っています。\n郵便番号から調べた「%1」に置き換えますか？"_s.arg(address));
    QCOMPARE(m_boxes[0].answers, (QStringList{u"置き換える(&R)"_s, u"今のままにする(&K)"_s}));
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), prefecture);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), address);
    // Only the prefecture and AddE change; Add2E and both postal code parts keep what was in them.
    QCOMPARE(namedChild<QLineEdit>(*window, "Add2E")->text(), u"コーポ201"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "ANE")->text(), first);
    QCOMPARE(namedChild<QLineEdit>(*window, "ANE2")->text(), second);
    // The lookup fills the inputs without saving them.
    QCOMPARE(settingsBytes(), saved);
}

void TestCopyMenus::severalAddresses()
{
    auto window = start();
    namedChild<QLineEdit>(*window, "ANE")->setText(u"010"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0101"_s);
    QStringList offered;
    // The fixture has three addresses for this code; the chooser is given them all and picks the
    // second.
    menusOf(*window)->setAddressChooser([&](const QStringList &addresses) -> std::optional<QString> {
        offered = addresses;
        return addresses.at(1);
    });

    trigger(*window, u"AddNoBitBtn"_s, u"fillAddress"_s);
    // The chosen full string is split: 秋田県潟上市天王追分 puts 秋田県 in AddCB and 潟上市天王追分 in AddE.
    QCOMPARE(offered, (QStringList{u"秋田県潟上市天王"_s, u"秋田県潟上市天王追分"_s, u"秋田県潟上市天王上北野"_s}));
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentText(), u"秋田県"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), u"潟上市天王追分"_s);
    // AddE was empty, so no replacement question follows the choice.
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::severalAddressesCancelled()
{
    auto window = start();
    namedChild<QLineEdit>(*window, "ANE")->setText(u"010"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0101"_s);
    namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(12);
    namedChild<QLineEdit>(*window, "AddE")->setText(u"千代田区1-1"_s);
    bool asked = false;
    menusOf(*window)->setAddressChooser([&](const QStringList &) -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    });

    // Cancelling the choice ends the lookup before any question: AddE keeps its text, yet no box
    // appears.
    trigger(*window, u"ANE"_s, u"fillAddress"_s);
    QVERIFY(asked);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), 12);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), u"千代田区1-1"_s);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::noAddress_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // A well-formed code that is not found gets information; anything not seven digits gets a
    // warning.
    const int information = int(MessageBoxes::Icon::Information);
    const int warning = int(MessageBoxes::Icon::Warning);
    const QString invalid = u"郵便番号を７桁の数字で入れてください"_s;
    QTest::newRow("only in a comment") << u"100"_s << u"0001"_s << information << u"お知らせ"_s
                                       << u"郵便番号 100-0001 の住所は見つかりませんでした"_s;
    // The message shows the full-width input in half width: ５５５ and ５５５５ become 555-5555.
    QTest::newRow("full-width, not in the dictionary") << u"５５５"_s << u"５５５５"_s << information << u"お知らせ"_s
                                                       << u"郵便番号 555-5555 の住所は見つかりませんでした"_s;
    // Seven digits are needed in all; 100 with 005 makes only six.
    QTest::newRow("too few digits") << u"100"_s << u"005"_s << warning << u"警告"_s << invalid;
    QTest::newRow("empty") << QString() << QString() << warning << u"警告"_s << invalid;
    // The middle character is a letter, not a zero.
    QTest::newRow("letters") << u"1O0"_s << u"0005"_s << warning << u"警告"_s << invalid;
}

void TestCopyMenus::noAddress()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    auto window = start();
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "ANE"), first);
    EntryValidator::setTextUnlimited(namedChild<QLineEdit>(*window, "ANE2"), second);
    // Set beforehand to prove that a failed lookup leaves the prefecture and AddE alone.
    namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(3);
    namedChild<QLineEdit>(*window, "AddE")->setText(u"仙台市"_s);

    trigger(*window, u"AddNoBitBtn"_s, u"fillAddress"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(int(m_boxes[0].icon), icon);
    QCOMPARE(m_boxes[0].caption, caption);
    QCOMPARE(m_boxes[0].text, text);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), 3);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), u"仙台市"_s);
}

void TestCopyMenus::noDictionary()
{
    auto window = start();
    // A path into the fresh temporary directory where no such file exists.
    menusOf(*window)->setDictionaryPath(m_dir->filePath(u"SKK-JISYO.zipcode"_s));
    for (QWidget *widget : std::initializer_list<QWidget *>{namedChild<QPushButton>(*window, "AddNoBitBtn"),
                                                            namedChild<QLineEdit>(*window, "ANE"),
                                                            namedChild<QLineEdit>(*window, "ANE2")}) {
        std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget);
        QAction *fill = findAction(menu.get(), u"fillAddress"_s);
        QVERIFY(fill);
        QVERIFY(!fill->isEnabled());
        QVERIFY(fill->text().contains(u"郵便番号辞書がありません"_s));
        QVERIFY(fill->toolTip().contains(u"skkdic-extra"_s));
        // The menu shows tooltips, so the hint in the entry's tooltip can reach the user.
        QVERIFY(menu->toolTipsVisible());
    }
    // The width entries do not depend on it.
    QVERIFY(
        findAction(menusOf(*window)->menuFor(namedChild<QPushButton>(*window, "AddNoBitBtn")).get(), u"copyHalfWidth"_s)
            ->isEnabled());

    // Reached in any other way, it says so instead of failing.
    namedChild<QLineEdit>(*window, "ANE")->setText(u"100"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0005"_s);
    // Called directly, past the greyed-out entry, as another route could call it.
    menusOf(*window)->fillAddressFromPostalCode();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Warning);
    QCOMPARE(m_boxes[0].text, u"郵便番号辞書がありません（パッケージ skkdic-extra）"_s);
    // The window was started without a settings file, so nothing had been filled before and
    // nothing is filled now.
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), -1);
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), QString());
}

void TestCopyMenus::dictionaryBesideExecutable()
{
    // Without a path set, a copy beside the executable is used, before the installed one
    // (which has no 999-0000).
    QVERIFY(QFile::copy(Fixture, m_dir->filePath(u"SKK-JISYO.zipcode"_s)));
    // Built without start, so no dictionary path is set and the copy beside the executable path is
    // searched for; the fixture's 999-0000 entry proves which file was read.
    MainWindow window(m_dir->filePath(u"tegaru-copy"_s));
    namedChild<QLineEdit>(window, "ANE")->setText(u"999"_s);
    namedChild<QLineEdit>(window, "ANE2")->setText(u"0000"_s);
    trigger(window, u"ANE2"_s, u"fillAddress"_s);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(namedChild<QLineEdit>(window, "AddE")->text(), u"蝦夷共和国箱館五稜郭"_s);
}

// The address line holds text of the user's only where it holds more than blanks and more than the
// address looked up; replacing that is the user's choice.
void TestCopyMenus::fillAsksFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("prefecture");

    const QString looked = u"千代田区丸の内"_s;
    const QString own = u"千代田区1-1-1 自宅の番地"_s;
    // Empty, blanks only, or text matching the lookup is replaced without a question.
    QTest::newRow("empty") << QString() << QList<int>() << false << looked << 12;
    QTest::newRow("blanks only") << u" \u3000"_s << QList<int>() << false << looked << 12;
    QTest::newRow("the address already") << looked << QList<int>() << false << looked << 12;
    // Text that begins with the looked-up address is kept as it is, but the prefecture is still
    // set.
    QTest::newRow("the address and its number: kept")
        << looked + u"1-1"_s << QList<int>() << false << looked + u"1-1"_s << 12;
    QTest::newRow("own text, replaced when told") << own << QList<int>{0} << true << looked << 12;
    // Keeping the text abandons the whole lookup: the prefecture stays at its old index as well.
    QTest::newRow("own text, kept when told") << own << QList<int>{1} << true << own << 46;
    // With no answer queued, the box counts as closed, which keeps what is there, like the second
    // button.
    QTest::newRow("own text, kept when the box is closed") << own << QList<int>() << true << own << 46;
}

void TestCopyMenus::fillAsksFirst()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, answers);
    QFETCH(bool, asked);
    QFETCH(QString, address);
    QFETCH(int, prefecture);
    auto window = start();
    namedChild<QLineEdit>(*window, "ANE")->setText(u"100"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0005"_s);
    namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(46);
    namedChild<QLineEdit>(*window, "AddE")->setText(typed);
    m_answers = answers;

    trigger(*window, u"ANE2"_s, u"fillAddress"_s);
    QCOMPARE(m_boxes.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Question);
        QCOMPARE(m_boxes[0].caption, u"住所の入力"_s);
        // The question quotes the user's text, so they can see what would be lost.
        QVERIFY(m_boxes[0].text.contains(typed));
        // Enter and Esc choose the answer that keeps what is there.
        QCOMPARE(m_boxes[0].answers.size(), 2);
    }
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->text(), address);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), prefecture);

    // The next Enter saves what the inputs show.
    QTest::keyClick(namedChild<QLineEdit>(*window, "ANE2"), Qt::Key_Return);
    QCOMPARE(m_boxes.last().text, u"設定を保存しました"_s);
    const PersonalData saved = loadPersonalData(m_dir->filePath(u"Setting.ini"_s));
    QCOMPARE(saved.addressLine1, address);
    QCOMPARE(saved.prefecture, prefecture);
}

// Undo in any input the lookup read or changed takes back all it changed, at once: Ctrl+Z, or 元に戻す
// in the input's menu, which is not greyed out.
void TestCopyMenus::fillUndone_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("fromMenu");
    // Ctrl+Z is tried in each input the lookup read or changed, and on the postal code button too.
    for (const char *input : {"AddE", "ANE", "ANE2", "AddCB", "AddNoBitBtn"})
        QTest::addRow("Ctrl+Z in %s", input) << QString::fromLatin1(input) << false;
    // The menu route is only tried on edits, since the undo entry is found among QLineEdit's own
    // entries.
    for (const char *input : {"AddE", "ANE", "ANE2"})
        QTest::addRow("元に戻す in %s", input) << QString::fromLatin1(input) << true;
}

void TestCopyMenus::fillUndone()
{
    QFETCH(QString, input);
    QFETCH(bool, fromMenu);
    auto window = start();
    window->show();
    // Waits for activation so the key clicks reach the focused target.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *address = namedChild<QLineEdit>(*window, "AddE");
    auto *prefecture = namedChild<QComboBox>(*window, "AddCB");
    namedChild<QLineEdit>(*window, "ANE")->setText(u"100"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0005"_s);
    prefecture->setCurrentIndex(46);
    const QString own = u"千代田区1-1-1 自宅の番地"_s;
    address->setText(own);
    // AddE holds the user's own text, so the question comes and is answered with replace.
    m_answers = {0};
    trigger(*window, u"ANE"_s, u"fillAddress"_s);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);
    QCOMPARE(prefecture->currentIndex(), 12);

    QWidget *target = child(*window, input);
    target->setFocus();
    const auto step = [&](const char *entry, QKeyCombination key) {
        if (fromMenu) {
            const std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(target);
            QAction *action = nullptr;
            for (QAction *candidate : menu->actions()) {
                // The text before the tab drops any shortcut hint, and QLineEdit::tr gives Qt's
                // own text for the entry in the current language.
                if (candidate->text().section(u'\t', 0, 0) == QLineEdit::tr(entry))
                    action = candidate;
            }
            QVERIFY(action);
            QVERIFY(action->isEnabled());
            action->trigger();
        } else {
            QTest::keyClick(target, key.key(), key.keyboardModifiers());
        }
    };
    // One undo takes back both AddE and AddCB, redo brings both back, and undo once more restores
    // them again, so the lookup is a single step in both directions.
    step("&Undo", Qt::ControlModifier | Qt::Key_Z);
    QCOMPARE(address->text(), own);
    QCOMPARE(prefecture->currentIndex(), 46);
    step("&Redo", Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);
    QCOMPARE(prefecture->currentIndex(), 12);
    step("&Undo", Qt::ControlModifier | Qt::Key_Z);
    QCOMPARE(address->text(), own);
    QCOMPARE(prefecture->currentIndex(), 46);
    QCOMPARE(namedChild<QLineEdit>(*window, "ANE")->text(), u"100"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "ANE2")->text(), u"0005"_s);

    // Saving after the undo writes the restored text, not the looked-up one.
    window->save();
    QCOMPARE(loadPersonalData(m_dir->filePath(u"Setting.ini"_s)).addressLine1, own);
}

void TestCopyMenus::fillUndoneAfterOtherEdits()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *address = namedChild<QLineEdit>(*window, "AddE");
    auto *prefecture = namedChild<QComboBox>(*window, "AddCB");
    auto *first = namedChild<QLineEdit>(*window, "ANE");
    first->setText(u"100"_s);
    namedChild<QLineEdit>(*window, "ANE2")->setText(u"0005"_s);
    prefecture->setCurrentIndex(46);
    // AddE is empty, so the lookup fills it without a question.
    trigger(*window, u"ANE"_s, u"fillAddress"_s);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);

    // The number typed after it is undone first, then the lookup.
    address->setFocus();
    address->end(false);
    QTest::keyClicks(address, u"1-1"_s);
    // The first undo removes only the typed 1-1, leaving the lookup's text.
    QTest::keyClick(address, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);
    QCOMPARE(prefecture->currentIndex(), 12);
    QTest::keyClick(address, Qt::Key_Z, Qt::ControlModifier);
    // The second undo takes back the lookup: AddE is empty again and the prefecture returns to its
    // old index.
    QCOMPARE(address->text(), QString());
    QCOMPARE(prefecture->currentIndex(), 46);

    // Once the user chose another prefecture, the lookup is no longer the last change there: undo is
    // the input's own.
    QTest::keyClick(address, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);
    prefecture->setCurrentIndex(0);
    first->setFocus();
    // Undo in ANE no longer reaches the lookup, so neither AddE nor the prefecture changes.
    QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(address->text(), u"千代田区丸の内"_s);
    QCOMPARE(prefecture->currentIndex(), 0);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::heldClipboard()
{
    BareMenus bare(m_dir->filePath(u"tegaru-copy"_s));
    bare.inputs.data.familyNameKatakana = u"ﾔﾏﾀﾞ"_s;
    bare.inputs.data.givenNameKatakana = u"ﾊﾅｺ"_s;
    QPushButton button(&bare.owner);
    bare.menus.addCopyButton(&button, CopyCommand::FullNameKatakana);

    // The error ends the copy at the default error display; it must not escape the menu's slot.
    bare.clipboard.held = true;
    trigger(bare.menus, &button, u"copyFullWidth"_s);
    QVERIFY(bare.clipboard.texts.isEmpty());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Error);
    // The error display adds a full stop to the thrown message, as the compared text shows.
    QCOMPARE(m_boxes[0].caption, u"tst_copymenus"_s);
    QCOMPARE(m_boxes[0].text, u"クリップボードを開くことができません."_s);

    // Once the other program lets go, the next copy goes through, with the values as they are then.
    bare.clipboard.held = false;
    bare.inputs.data.givenNameKatakana = u"ﾊﾙｺ"_s;
    trigger(bare.menus, &button, u"copyFullWidth"_s);
    QCOMPARE(bare.clipboard.texts, QStringList{u"ヤマダ\u3000ハルコ"_s});
    QCOMPARE(m_boxes.size(), 1);
    // A copy never calls setAddress.
    QVERIFY(bare.inputs.filled.isEmpty());
}

void TestCopyMenus::addressThroughInputs()
{
    BareMenus bare(m_dir->filePath(u"tegaru-copy"_s));
    // Typed and not saved; the postal code comes from the values, not from the input that was clicked.
    bare.inputs.data.postalCodeFirst = u"１００"_s;
    bare.inputs.data.postalCodeLast = u"０００５"_s;
    QLineEdit edit(&bare.owner);
    // The input is bound to the last part of the code, but the lookup reads both parts from
    // currentData.
    bare.menus.addInput(&edit, &PersonalData::postalCodeLast);

    trigger(bare.menus, &edit, u"fillAddress"_s);
    // The full-width ｛１００, ０００５｝ pair is looked up as 1000005 and handed to setAddress once, with
    // prefecture index 12.
    QCOMPARE(bare.inputs.filled, (QList<std::pair<qint32, QString>>{{12, u"千代田区丸の内"_s}}));
    QVERIFY(bare.clipboard.texts.isEmpty());
    QVERIFY(m_boxes.isEmpty());

    // A code without an address fills nothing.
    bare.inputs.data.postalCodeLast = u"0001"_s;
    trigger(bare.menus, &edit, u"fillAddress"_s);
    QCOMPARE(bare.inputs.filled.size(), 1);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Information);
}

// Builds a QApplication, which the widgets and clipboard in these tests need, and runs every slot
// of TestCopyMenus.
QTEST_MAIN(TestCopyMenus)
#include "tst_copymenus.moc"
