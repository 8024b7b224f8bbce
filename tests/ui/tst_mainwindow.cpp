/*
 * GUI tests for the main window, run by QtTest, where each test function starts a fresh window in
 * its own temporary directory and checks layout, copying, keyboard handling, byte limits and
 * saving. init sets up that directory, installs a recorder that appends every message box to
 * m_boxes and answers questions from m_answers, and seeds the clipboard; cleanup removes both
 * hooks. start writes an optional Setting.ini fixture before the window is built, and fileBytes
 * reads the file back for byte-exact comparisons. The expected geometry, tab order and byte limits
 * all come from layout.tsv through layoutRows, so several data tables share one source.
 */
#include "ApplicationTitle.h"
#include "EntryValidator.h"
#include "Fixtures.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"
#include "SettingsFile.h"
#include "WorkedExample.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

// Starts the window as WINDOW and ends the test function as failed unless the window becomes active:
// the focus and key checks mean nothing in an inactive one.
#define START_WINDOW(window, file)                                                                                     \
    const std::unique_ptr<MainWindow> window = start(file);                                                            \
    QVERIFY2(QTest::qWaitForWindowActive(window.get()), "the window did not become active")

namespace {

// A control of tests/data/layout.tsv: where it stands, its place in the tab order (-1 for none), and the
// bytes a text input takes (0 for no limit, -1 for a control that takes no text).
struct LayoutRow
{
    // Object name of the control, looked up among the central widget's children.
    QString name;
    QRect rect;
    int tab;
    int bytes;
};

// Turns each fixture row into a LayoutRow by column: 0 is the name, 1 to 4 are x, y, width and
// height, 5 is the tab place and 6 the byte limit, with "-" in either of the last two read as -1.
// For example, a row "TelE 10 20 100 21 3 13" gives rect (10,20) 100×21, tab 3 and 13 bytes.
QList<LayoutRow> layoutRows()
{
    QList<LayoutRow> rows;
    for (const QStringList &fields : readFixtureTable(u"layout.tsv"_s)) {
        // value() returns an empty string for a missing column, and toInt() turns that into 0, so
        // a short row yields zeros instead of failing.
        const auto number = [&fields](int i) { return fields.value(i).toInt(); };
        rows.push_back({fields.value(0), QRect(number(1), number(2), number(3), number(4)),
                        fields.value(5) == u"-" ? -1 : number(5), fields.value(6) == u"-" ? -1 : number(6)});
    }
    return rows;
}

} // namespace

// QtTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the function of the same name, which then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test function; a failure here stops the whole run.
    void initTestCase();
    // Runs before each test function and before each data row, so every row gets its own
    // directory, an empty box log and a known clipboard.
    void init();
    // Runs after each test function or row, even when it failed.
    void cleanup();

    void geometry_data();
    void geometry();
    void layoutNamesEveryControl();
    void windowLooks();
    void hintsOnButtonsOnly();

    void startWithoutFile();
    void startWithTemplate();
    void startWithValues();
    void startWithLongValue();
    void startInUnwritableDirectory();
    void startPrefecture_data();
    void startPrefecture();

    void copy_data();
    void copy();
    void copyUnsavedEdit();
    void emptyCopyReplacesClipboard();

    void tabOrder();
    void tabFromCaptionedButton();
    void enterSaves_data();
    void enterSaves();
    void enterRepeatsClickedButton();
    void enterInOpenListDoesNotSave();
    void speedButtonKeepsFocus();
    void cClosesAfterButtonClick();
    void menuAccessKeys();

    void byteLimits_data();
    void byteLimits();
    void byteLimitTyping_data();
    void byteLimitTyping();
    void byteLimitPaste_data();
    void byteLimitPaste();

    void saveRoundTrip();
    void saveFailure_data();
    void saveFailure();
    void closeSavesNothing();
    void saveOverAnotherWindow_data();
    void saveOverAnotherWindow();
    void saveAsksAgainAfterAnotherChange();
    void questionBox_data();
    void questionBox();

private:
    // The window on FILE as Setting.ini, or on no file at all; START_WINDOW checks that it is active.
    std::unique_ptr<MainWindow> start(const QByteArray *file);
    // The window is given tegaru-copy in this same directory (see start), and startWithoutFile
    // checks that the window's own settingsPath equals this path.
    QString settingPath() const { return m_dir->filePath(u"Setting.ini"_s); }
    // Returns an empty array when the file cannot be opened, so a missing file compares like an
    // empty one.
    QByteArray fileBytes() const;
    // Types text as key presses carrying characters, as an input method commits them.
    static void typeText(QWidget *widget, const QString &text);

    // Replaced in each init; the previous QTemporaryDir is destroyed then, and by default that
    // removes its directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled by the recorder that init installs, in the order the boxes appear; tests check its
    // size and each box's icon, caption and text.
    QList<ShownBox> m_boxes;
    // Given to the questions in turn; none left, and a question is closed without an answer.
    QList<int> m_answers;
    // The worked example followed by another program's section, which holds a byte that is not code
    // page 932: what the program does not own must come through every save untouched.
    QByteArray m_exampleFile;
};

// Builds the shared fixture once; the tests later compare whole files against it, so any byte a
// save rewrites shows up.
void TestMainWindow::initTestCase()
{
    const QByteArray example = workedExampleFile();
    QVERIFY(!example.isEmpty());
    // The foreign section is placed after the worked example, so a save must carry bytes past the
    // sections the window writes.
    m_exampleFile = example + "[Other]\r\nKeep=\xff\r\n";
}

void TestMainWindow::init()
{
    // A directory name whose code page 932 bytes end in 0x5C must not matter.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/表ソ-XXXXXX"_s);
    QVERIFY(m_dir->isValid());
    // Both lists are emptied before the recorder gets pointers to them, so nothing from an earlier
    // test is counted or answered.
    m_boxes.clear();
    m_answers.clear();
    recordMessageBoxes(&m_boxes, &m_answers);
    // A known clipboard text, so a copy that does nothing cannot pass because of what an earlier
    // test left there.
    QGuiApplication::clipboard()->setText(u"before"_s);
}

// Passing empty functions removes the hooks, including answerers installed by a test whose lambdas
// capture its local variables by reference.
void TestMainWindow::cleanup()
{
    MessageBoxes::setRecorder({});
    MessageBoxes::setAnswerer({});
}

// With nullptr, no file is written, so whatever is already in the directory is used: a template
// written by the test, or the file a previous window saved.
std::unique_ptr<MainWindow> TestMainWindow::start(const QByteArray *file)
{
    // qFatal ends the process, since every check after a half-written fixture would be
    // meaningless.
    if (file) {
        QFile out(settingPath());
        if (!out.open(QIODevice::WriteOnly) || out.write(*file) != file->size())
            qFatal("cannot write the fixture");
    }
    // The window's settings file is derived from this path and ends up as Setting.ini in the same
    // directory.
    auto window = std::make_unique<MainWindow>(m_dir->filePath(u"tegaru-copy"_s));
    window->show();
    // Only requests activation; START_WINDOW then waits until the window actually becomes active.
    window->activateWindow();
    return window;
}

// Each event carries Key_unknown and the character as its text, so the widget sees committed text
// rather than a known key. A character outside the BMP is two UTF-16 units: width 2 sends both as
// one event and i += 1 plus the loop's ++i skip past it. For example, "a𠮷" gives two events, "a"
// and then "𠮷".
void TestMainWindow::typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.sliced(i, width), Qt::NoModifier);
        i += width - 1;
    }
}

QByteArray TestMainWindow::fileBytes() const
{
    QFile file(settingPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The emptiness check makes geometry fail loudly instead of running with no rows when the fixture
// cannot be read.
void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    const QList<LayoutRow> rows = layoutRows();
    QVERIFY(!rows.isEmpty());
    for (const LayoutRow &row : rows)
        QTest::newRow(qPrintable(row.name)) << row.name << row.rect;
}

// findChild searches recursively under the central widget. geometry() is relative to the parent,
// so the rectangles in the fixture are in parent coordinates.
void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    START_WINDOW(window, nullptr);
    QWidget *widget = window->centralWidget()->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);
    // isVisible is only meaningful because START_WINDOW showed the window.
    QVERIFY(widget->isVisible());
}

void TestMainWindow::layoutNamesEveryControl()
{
    // A control that the layout file does not name would escape the geometry check.
    START_WINDOW(window, nullptr);
    QStringList controls;
    // Only direct children of the central widget are compared; widgets nested inside a control are
    // not counted.
    for (const QWidget *widget : window->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        controls << widget->objectName();
    QStringList named;
    for (const LayoutRow &row : layoutRows())
        named << row.name;
    // Sorting makes the comparison ignore order, but a duplicated or missing name still changes
    // the lists.
    controls.sort();
    named.sort();
    QCOMPARE(controls, named);
}

// Checks the title, flags, fixed size (minimum equal to maximum), menu bar and the colours and
// icons of individual controls.
void TestMainWindow::windowLooks()
{
    START_WINDOW(window, nullptr);
    QCOMPARE(window->windowTitle(), u"てがるコピー帳"_s);
    QCOMPARE(window->centralWidget()->size(), QSize(353, 350));
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->windowIcon().isNull());

    QCOMPARE(namedChild<QMenuBar>(*window, "MainM")->actions().size(), 3);
    QCOMPARE(namedChild<QMenuBar>(*window, "MainM")->actions().at(0), namedChild<QAction>(*window, "SaveM"));
    QCOMPARE(namedChild<QAction>(*window, "SaveM")->text(), u"設定保存(&S)"_s);
    QCOMPARE(namedChild<QAction>(*window, "AboutM")->text(), u"バージョン情報(&A)"_s);
    QCOMPARE(namedChild<QAction>(*window, "CloseM")->text(), u"閉じる(&C)"_s);
    // No menu bar item has a submenu, so each one acts as soon as it is chosen.
    for (QAction *item : namedChild<QMenuBar>(*window, "MainM")->actions())
        QVERIFY(!item->menu());

    // Every control has its picture, and the speed buttons nothing but it.
    for (QToolButton *speed : window->centralWidget()->findChildren<QToolButton *>()) {
        QVERIFY2(!speed->icon().isNull(), qPrintable(speed->objectName()));
        QVERIFY(speed->text().isEmpty());
        QCOMPARE(speed->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(!namedChild<QPushButton>(*window, "SaveBtn")->icon().isNull());
    QVERIFY(!namedChild<QPushButton>(*window, "CloseBitBtn")->icon().isNull());
    // The name button is the one captioned button without an icon; it is instead drawn in blue
    // bold text (see the following checks).
    QVERIFY(namedChild<QPushButton>(*window, "NameBitBtn")->icon().isNull());
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->count(), 47);
    // Index 14 is 山梨県, and index 12 is 東京都 (see startWithTemplate), which copyUnsavedEdit and
    // startPrefecture rely on.
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->itemText(14), u"山梨県"_s);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->maxVisibleItems(), 10);
    QCOMPARE(namedChild<QPushButton>(*window, "NameBitBtn")->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    QVERIFY(namedChild<QPushButton>(*window, "NameBitBtn")->font().bold());
    QCOMPARE(namedChild<QLabel>(*window, "Label2")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(namedChild<QLabel>(*window, "Label2")->font().underline());
}

// Walks every widget under the central widget, recursively, and requires a tooltip exactly on the
// buttons; each of them also needs a 500 ms wake-up delay from its style. There are 24 such
// buttons in all.
void TestMainWindow::hintsOnButtonsOnly()
{
    START_WINDOW(window, nullptr);
    int withHint = 0;
    for (QWidget *widget : window->centralWidget()->findChildren<QWidget *>()) {
        const bool button = qobject_cast<QAbstractButton *>(widget);
        QCOMPARE(!widget->toolTip().isEmpty(), button);
        if (button) {
            ++withHint;
            QCOMPARE(widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget), 500);
        }
    }
    QCOMPARE(withHint, 24);
    QCOMPARE(namedChild<QToolButton>(*window, "AddEESB")->toolTip(), u"市町村・番地とアパート名をコピー"_s);
    QCOMPARE(namedChild<QPushButton>(*window, "SaveBtn")->toolTip(), u"データを保存"_s);
}

// With no file present, the window must create Setting.ini with exactly the bytes of template.ini,
// show empty data with no prefecture chosen, show no box, and put focus on NameE.
void TestMainWindow::startWithoutFile()
{
    START_WINDOW(window, nullptr);
    QFile fixture(QStringLiteral(TEGARU_TEST_DATA "/template.ini"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(fileBytes(), fixture.readAll());
    QCOMPARE(window->currentData(), PersonalData());
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), -1);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(window->settingsPath(), settingPath());
    QCOMPARE(QApplication::focusWidget(), namedChild<QLineEdit>(*window, "NameE"));
}

// A template written before the window starts is loaded, and its prefecture value selects index
// 12.
void TestMainWindow::startWithTemplate()
{
    QVERIFY(writeSettingsTemplate(settingPath()));
    START_WINDOW(window, nullptr);
    PersonalData tokyo;
    tokyo.prefecture = 12;
    QCOMPARE(window->currentData(), tokyo);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentText(), u"東京都"_s);
    QVERIFY(m_boxes.isEmpty());
}

// Loads the worked example plus the foreign section and checks several inputs and the whole
// PersonalData against the worked example.
void TestMainWindow::startWithValues()
{
    START_WINDOW(window, &m_exampleFile);
    QCOMPARE(namedChild<QLineEdit>(*window, "NameE")->text(), u"山田"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "NameRE")->text(),
             u"やまだ"_s); // the input NameRE holds the hiragana NameR
    QCOMPARE(namedChild<QLineEdit>(*window, "NameREE")->text(), u"ヤマダ"_s);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentText(), u"東京都"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "Mail2E")->text(), workedExample().email2);
    QCOMPARE(window->currentData(), workedExample());
}

// The Tel value is 21 characters, over TelE's 13-byte limit (see byteLimitTyping), yet it loads
// whole. ANE likewise shows loaded full-width digits unchanged, although that exceeds its 3-byte
// limit.
void TestMainWindow::startWithLongValue()
{
    const QByteArray file = "[Setting]\r\nTel=0123456789-0123456789\r\nAddNo=\x82\x50\x82\x4f\x82\x4f\r\n";
    START_WINDOW(window, &file);
    QCOMPARE(namedChild<QLineEdit>(*window, "TelE")->text(), u"0123456789-0123456789"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "ANE")->text(), u"１００"_s);

    // Shortening is allowed, lengthening is not.
    namedChild<QLineEdit>(*window, "TelE")->setFocus();
    namedChild<QLineEdit>(*window, "TelE")->end(false);
    QTest::keyClick(namedChild<QLineEdit>(*window, "TelE"), Qt::Key_Backspace);
    // Backspace takes the text down to 20 characters, and typing "9" is still refused because 20
    // is over the limit.
    QCOMPARE(namedChild<QLineEdit>(*window, "TelE")->text(), u"0123456789-012345678"_s);
    typeText(namedChild<QLineEdit>(*window, "TelE"), u"9"_s);
    QCOMPARE(namedChild<QLineEdit>(*window, "TelE")->text(), u"0123456789-012345678"_s);

    // The copy button takes the text as it is shown, not the value the file held.
    namedChild<QPushButton>(*window, "TelBitBtn")->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"0123456789-012345678"_s);
}

// The window is only constructed, never shown: the constructor itself tries to create the file,
// fails because the directory does not exist, and reports exactly one error.
void TestMainWindow::startInUnwritableDirectory()
{
    MainWindow window(m_dir->filePath(u"no-such-directory/tegaru-copy"_s));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Error);
    QCOMPARE(m_boxes[0].caption, u"警告"_s);
    // The warning of old, then the folder it could not write to.
    QCOMPARE(m_boxes[0].text,
             u"INIファイルが作成出来ませんません\n%1\nこのフォルダーにファイルを作成できません"_s.arg(
                 QDir::toNativeSeparators(m_dir->filePath(u"no-such-directory"_s))));
    QCOMPARE(window.currentData(), PersonalData());
}

// Indices 0 to 46 are taken as they are, any other number chooses nothing (-1), "0x0D" is read as
// hexadecimal 13, and text that is not a number gives 12.
void TestMainWindow::startPrefecture_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("index");
    QTest::newRow("-1 chooses nothing") << QByteArray("-1") << -1;
    QTest::newRow("0") << QByteArray("0") << 0;
    QTest::newRow("46") << QByteArray("46") << 46;
    QTest::newRow("47 chooses nothing") << QByteArray("47") << -1;
    QTest::newRow("-5 chooses nothing") << QByteArray("-5") << -1;
    QTest::newRow("0x0D") << QByteArray("0x0D") << 13;
    QTest::newRow("abc falls back to Tokyo") << QByteArray("abc") << 12;
}

void TestMainWindow::startPrefecture()
{
    QFETCH(QByteArray, value);
    QFETCH(int, index);
    // The file holds only the section header and the AddCB line.
    const QByteArray file = "[Setting]\r\nAddCB=" + value + "\r\n";
    START_WINDOW(window, &file);
    QCOMPARE(namedChild<QComboBox>(*window, "AddCB")->currentIndex(), index);
}

// One row per copy button of the worked example, each with the clipboard text it must produce;
// each row is named after its button.
void TestMainWindow::copy_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    const QList<std::pair<QString, QString>> copies = workedExampleCopies();
    QVERIFY(!copies.isEmpty());
    for (const auto &[button, text] : copies)
        QTest::newRow(qPrintable(button)) << button << text;
}

void TestMainWindow::copy()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    START_WINDOW(window, &m_exampleFile);
    // A mouse click sent as an event goes through the same path as a user's click.
    auto *clicked = window->centralWidget()->findChild<QAbstractButton *>(button);
    QVERIFY(clicked);
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(m_boxes.isEmpty());
}

// The copy uses what the inputs hold now, meaning the typed replacement and the newly chosen
// prefecture (index 14), while the file keeps the loaded bytes because copying never saves.
void TestMainWindow::copyUnsavedEdit()
{
    START_WINDOW(window, &m_exampleFile);
    namedChild<QLineEdit>(*window, "AddE")->selectAll();
    typeText(namedChild<QLineEdit>(*window, "AddE"), u" 港区2-2 "_s);
    namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(14);
    QTest::mouseClick(namedChild<QPushButton>(*window, "AddBitBtn"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"山梨県 港区2-2  コーポ201"_s);
    QCOMPARE(fileBytes(), m_exampleFile);
}

// Copying an empty name still replaces "old" with an empty text. With empty inputs, AddNoBitBtn
// copies a lone dash.
void TestMainWindow::emptyCopyReplacesClipboard()
{
    START_WINDOW(window, nullptr);
    QGuiApplication::clipboard()->setText(u"old"_s);
    QTest::mouseClick(namedChild<QToolButton>(*window, "NameSB"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QTest::mouseClick(namedChild<QPushButton>(*window, "AddNoBitBtn"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"-"_s);
}

// The QMap keeps the inputs sorted by tab number, so values() is the expected tab order. Appending
// the first input closes the round. For inputs A, B, C, forward is A B C A and backward is A C B
// A.
void TestMainWindow::tabOrder()
{
    QMap<int, QString> inputs;
    for (const LayoutRow &row : layoutRows()) {
        if (row.tab >= 0)
            inputs.insert(row.tab, row.name);
    }
    QVERIFY(!inputs.isEmpty());
    // Once round from the first input to it again, forward and then backward.
    QStringList forward = inputs.values();
    forward << forward.first();
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());

    START_WINDOW(window, nullptr);
    // Records the focused widget before each key press, so the first entry is the focus the window
    // starts with (NameE, as startWithoutFile shows). The same count of presses is used for both
    // directions.
    const auto walk = [&forward](Qt::Key key) {
        QStringList seen;
        for (qsizetype i = 0; i < forward.size(); ++i) {
            seen << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        return seen;
    };
    QCOMPARE(walk(Qt::Key_Tab), forward);
    // The forward walk ends one step past NameE, so focus is put back before walking backward.
    namedChild<QLineEdit>(*window, "NameE")->setFocus();
    QCOMPARE(walk(Qt::Key_Backtab), backward);
}

// Unlike the speed buttons, a captioned button takes focus when clicked. Tab from TelBitBtn goes
// to NameE, and Backtab from FAXBitBtn goes to Mail2E.
void TestMainWindow::tabFromCaptionedButton()
{
    START_WINDOW(window, nullptr);
    QTest::mouseClick(namedChild<QPushButton>(*window, "TelBitBtn"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), namedChild<QPushButton>(*window, "TelBitBtn"));
    QTest::keyClick(namedChild<QPushButton>(*window, "TelBitBtn"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), namedChild<QLineEdit>(*window, "NameE"));

    QTest::mouseClick(namedChild<QPushButton>(*window, "FAXBitBtn"), Qt::LeftButton);
    QTest::keyClick(namedChild<QPushButton>(*window, "FAXBitBtn"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), namedChild<QLineEdit>(*window, "Mail2E"));
}

// Key_Enter is the keypad key, so enterSaves sends it with KeypadModifier; the last row checks
// Return in the combo box while its list is closed.
void TestMainWindow::enterSaves_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in NameE") << u"NameE"_s << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in Mail2E") << u"Mail2E"_s << int(Qt::Key_Enter);
    QTest::newRow("Return in the closed drop-down") << u"AddCB"_s << int(Qt::Key_Return);
}

void TestMainWindow::enterSaves()
{
    QFETCH(QString, input);
    QFETCH(int, key);
    START_WINDOW(window, nullptr);
    // Setting a name makes the saved file contain a Name line that can be searched for.
    namedChild<QLineEdit>(*window, "NameE")->setText(u"新"_s);
    QWidget *focus = window->centralWidget()->findChild<QWidget *>(input);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Information);
    QCOMPARE(m_boxes[0].caption, u"お知らせ"_s);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
    // The saved line keeps the padded key layout "Name    = " that the file uses.
    QVERIFY(fileBytes().contains("Name    = \x90\x56\r\n"));
}

// Clicking NameBitBtn focuses it, so it becomes the default button in place of SaveBtn. Enter then
// repeats its copy instead of saving; resetting the clipboard to "other" proves the copy really
// happened again, and no box appears and the file stays as loaded.
void TestMainWindow::enterRepeatsClickedButton()
{
    START_WINDOW(window, &m_exampleFile);
    QTest::mouseClick(namedChild<QPushButton>(*window, "NameBitBtn"), Qt::LeftButton);
    QGuiApplication::clipboard()->setText(u"other"_s);
    QVERIFY(!namedChild<QPushButton>(*window, "SaveBtn")->isDefault());
    QTest::keyClick(namedChild<QPushButton>(*window, "NameBitBtn"), Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"山田 花子"_s);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(fileBytes(), m_exampleFile);

    // Back in an input, Enter saves again and the default frame returns to 保存.
    namedChild<QLineEdit>(*window, "NameE")->setFocus();
    QVERIFY(namedChild<QPushButton>(*window, "SaveBtn")->isDefault());
    QTest::keyClick(namedChild<QLineEdit>(*window, "NameE"), Qt::Key_Return);
    QCOMPARE(m_boxes.size(), 1);
}

void TestMainWindow::enterInOpenListDoesNotSave()
{
    START_WINDOW(window, &m_exampleFile);
    namedChild<QComboBox>(*window, "AddCB")->setFocus();
    // The open list's view gets the keys; Esc and Enter only close the list.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        namedChild<QComboBox>(*window, "AddCB")->showPopup();
        // QTRY_VERIFY processes events until the check passes, because the list opens and closes
        // asynchronously.
        QTRY_VERIFY(namedChild<QComboBox>(*window, "AddCB")->view()->isVisible());
        QTest::keyClick(namedChild<QComboBox>(*window, "AddCB")->view(), key);
        QTRY_VERIFY(!namedChild<QComboBox>(*window, "AddCB")->view()->isVisible());
    }
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(fileBytes(), m_exampleFile);
}

// The speed button has NoFocus, so AddE keeps both focus and its cursor at 2 while the copy still
// happens.
void TestMainWindow::speedButtonKeepsFocus()
{
    START_WINDOW(window, &m_exampleFile);
    namedChild<QLineEdit>(*window, "AddE")->setFocus();
    namedChild<QLineEdit>(*window, "AddE")->setCursorPosition(2);
    QTest::mouseClick(namedChild<QToolButton>(*window, "AddEESB"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), namedChild<QLineEdit>(*window, "AddE"));
    QCOMPARE(namedChild<QLineEdit>(*window, "AddE")->cursorPosition(), 2);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"千代田区1-1コーポ201"_s);
}

// A plain "c" typed into an input is just text. The same key pressed while a captioned button has
// focus closes the window. Closing does not save what was typed.
void TestMainWindow::cClosesAfterButtonClick()
{
    START_WINDOW(window, nullptr);
    typeText(namedChild<QLineEdit>(*window, "NameE"), u"c"_s);
    QVERIFY(window->isVisible());
    QCOMPARE(namedChild<QLineEdit>(*window, "NameE")->text(), u"c"_s);

    QTest::mouseClick(namedChild<QPushButton>(*window, "EMailBitBtn"), Qt::LeftButton);
    QTest::keyClick(namedChild<QPushButton>(*window, "EMailBitBtn"), Qt::Key_C);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!fileBytes().contains("Name    = c"));
}

// Alt with the menu's access letters works while focus is in an input: S saves and C closes.
void TestMainWindow::menuAccessKeys()
{
    START_WINDOW(window, nullptr);
    QTest::keyClick(namedChild<QLineEdit>(*window, "NameE"), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);

    QTest::keyClick(namedChild<QLineEdit>(*window, "NameE"), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!window->isVisible());
}

// Every text input takes what layout.tsv says, in half-width and in full-width characters, and no more.
void TestMainWindow::byteLimits_data()
{
    // Only controls with a byte limit of 0 or more are text inputs; 0 stays in as the no-limit
    // case.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");
    for (const LayoutRow &row : layoutRows()) {
        if (row.bytes >= 0)
            QTest::newRow(qPrintable(row.name)) << row.name << row.bytes;
    }
}

void TestMainWindow::byteLimits()
{
    QFETCH(QString, name);
    QFETCH(int, bytes);
    START_WINDOW(window, nullptr);
    // namedChild takes a C string, so the QString name is converted to Latin-1 first.
    auto *edit = namedChild<QLineEdit>(*window, name.toLatin1().constData());
    edit->setFocus();
    // Without a limit, more than any form asks for.
    const int typed = bytes > 0 ? bytes + 1 : 200;
    typeText(edit, QString(typed, u'7'));
    QCOMPARE(edit->text(), QString(bytes > 0 ? bytes : typed, u'7'));
    edit->clear();
    typeText(edit, QString(typed / 2 + 1, u'あ'));
    QCOMPARE(edit->text(), QString(bytes > 0 ? bytes / 2 : typed / 2 + 1, u'あ'));
    const QString description = edit->accessibleDescription();
    // A limited input describes its limit with EntryValidator::limitHint; an unlimited one has no
    // description.
    QCOMPARE(description, bytes > 0 ? EntryValidator::limitHint(bytes) : QString());
}

// The limits these rows rely on are ANE 3 bytes, ANE2 4 bytes and TelE 13 bytes. In the number
// inputs, full-width digits and dashes become ASCII, and a long vowel mark beside a digit becomes
// "-"; after katakana, or in any other input, the mark stays as typed.
void TestMainWindow::byteLimitTyping_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("fourth digit refused") << u"ANE"_s << u"1234"_s << u"123"_s;
    QTest::newRow("one full-width and one half-width") << u"ANE"_s << u"Ａ2"_s << u"Ａ2"_s;
    QTest::newRow("not two full-width") << u"ANE"_s << u"ＡＢ"_s << u"Ａ"_s;
    QTest::newRow("half-width katakana take one byte") << u"ANE2"_s << u"ｱｲｳｴｵ"_s << u"ｱｲｳｴ"_s;
    QTest::newRow("fourteenth character refused") << u"TelE"_s << u"01234567890123"_s << u"0123456789012"_s;
    QTest::newRow("mobile number fits") << u"TelE"_s << u"090-1234-5678"_s << u"090-1234-5678"_s;
    QTest::newRow("050 number fits the fax") << u"FaxE"_s << u"050-1234-5678"_s << u"050-1234-5678"_s;
    QTest::newRow("no limit elsewhere") << u"MailE"_s << QString(40, u'あ') << QString(40, u'あ');
    // The number inputs take full-width digits and dashes as ASCII, one key at a time.
    QTest::newRow("full-width telephone fits as ASCII")
        << u"FaxE"_s << u"０３\uFF0D１２３４\u2212５６７８"_s << u"03-1234-5678"_s;
    QTest::newRow("long vowel marks beside digits") << u"TelE"_s << u"03\u30FC1234\uFF705678"_s << u"03-1234-5678"_s;
    QTest::newRow("full-width postal code") << u"ANE2"_s << u"０００５"_s << u"0005"_s;
    QTest::newRow("long vowel mark after a katakana stays") << u"TelE"_s << u"ナイセン\u30FC"_s << u"ナイセン\u30FC"_s;
    QTest::newRow("other inputs keep full width") << u"MailE"_s << u"０３\u30FC１"_s << u"０３\u30FC１"_s;
    QTest::newRow("reading keeps its long vowel mark") << u"NameREE"_s << u"ヤ\u30FC１"_s << u"ヤ\u30FC１"_s;
}

void TestMainWindow::byteLimitTyping()
{
    QFETCH(QString, input);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    START_WINDOW(window, nullptr);
    auto *edit = namedChild<QLineEdit>(*window, input.toLatin1().constData());
    edit->setFocus();
    // Characters are sent one key at a time, so conversion and the limit apply to each key in
    // turn.
    typeText(edit, typed);
    QCOMPARE(edit->text(), kept);
}

// before is set without a limit, from and length select where the paste lands, pasted is the
// clipboard text, and after is the expected result. For "cut to fit", 16 characters go into an
// empty TelE and the first 13 stay. For "over a selection", "23" is removed from "1234", which
// leaves 2 bytes free, so "AB" fits.
void TestMainWindow::byteLimitPaste_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    const QString longTel = u"0123456789-0123456789"_s; // 21 bytes, as a file may hold it
    QTest::newRow("cut to fit") << u"TelE"_s << QString() << 0 << 0 << u"0120-123-456-789"_s << u"0120-123-456-"_s;
    QTest::newRow("into the middle") << u"TelE"_s << u"0312"_s << 2 << 0 << u"ABCDEFGHIJ"_s << u"03ABCDEFGHI12"_s;
    // ANE2 holds 4 bytes: "1" uses one, "あ" fits in two more, and "い" would need two of the single
    // byte left.
    QTest::newRow("full-width cut at a character") << u"ANE2"_s << u"1"_s << 1 << 0 << u"あいう"_s << u"1あ"_s;
    QTest::newRow("nothing fits") << u"ANE"_s << u"123"_s << 2 << 0 << u"4"_s << u"123"_s;
    QTest::newRow("over a selection") << u"ANE2"_s << u"1234"_s << 1 << 2 << u"ABC"_s << u"1AB4"_s;
    // The loaded text stays whole only as long as nothing is put into it.
    QTest::newRow("over the whole of a loaded long value")
        << u"TelE"_s << longTel << 0 << 21 << u"012345678901234"_s << u"0123456789012"_s;
    QTest::newRow("over the whole, sharing its front and back")
        << u"TelE"_s << longTel << 0 << 21 << u"0123456789-0189"_s << u"0123456789-01"_s;
    // The first 11 characters stay, which leaves room for 2 bytes, so only "98" of the pasted
    // "987" goes in.
    QTest::newRow("over part of a loaded long value")
        << u"TelE"_s << longTel << 11 << 10 << u"987"_s << u"0123456789-98"_s;
    // The loaded value is already over the limit, so nothing can be added and the text stays
    // whole.
    QTest::newRow("into a loaded long value") << u"TelE"_s << longTel << 5 << 0 << u"9"_s << longTel;
    // Converted first, then measured.
    QTest::newRow("full-width telephone")
        << u"TelE"_s << QString() << 0 << 0 << u"０３\u30FC１２３４\u30FC５６７８"_s << u"03-1234-5678"_s;
    // "００５１２" first becomes "00512" and is then cut to the four bytes ANE2 allows.
    QTest::newRow("full-width postal code cut after conversion")
        << u"ANE2"_s << QString() << 0 << 0 << u"００５１２"_s << u"0051"_s;
    QTest::newRow("mark beside a digit already there") << u"ANE"_s << u"12"_s << 2 << 0 << u"\uFF70"_s << u"12-"_s;
    QTest::newRow("no conversion elsewhere")
        << u"Add2E"_s << u"コ"_s << 1 << 0 << u"\u30FCポ２０１"_s << u"コ\u30FCポ２０１"_s;
}

// setTextUnlimited bypasses the limit, so a value longer than the input allows can be set up just
// as a loaded file would.
void TestMainWindow::byteLimitPaste()
{
    QFETCH(QString, input);
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    START_WINDOW(window, nullptr);
    auto *edit = namedChild<QLineEdit>(*window, input.toLatin1().constData());
    EntryValidator::setTextUnlimited(edit, before);
    edit->setFocus();
    edit->setSelection(from, length);
    // With an empty selection, the cursor is placed explicitly so the paste lands at from.
    if (length == 0)
        edit->setCursorPosition(from);
    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V goes through the key handling, the same as a user's paste.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
}

// The inner block destroys the first window before the second is started, so the second reads only
// what was saved.
void TestMainWindow::saveRoundTrip()
{
    {
        START_WINDOW(window, &m_exampleFile);
        namedChild<QLineEdit>(*window, "NameE")->setText(u"  鈴木 "_s);
        // No prefecture and an empty telephone must be saved as "-1" and as an empty value (see
        // expected).
        namedChild<QComboBox>(*window, "AddCB")->setCurrentIndex(-1);
        namedChild<QLineEdit>(*window, "TelE")->clear();
        namedChild<QPushButton>(*window, "SaveBtn")->click();
        QCOMPARE(m_boxes.size(), 1);
    }
    // Each value replaces what followed the blanks after its key's "="; every other byte stays.
    QByteArray expected = m_exampleFile;
    expected.replace("Name    = \x8e\x52\x93\x63\r\n", "Name    =   \x97\xe9\x96\xd8 \r\n")
        .replace("AddCB   = 12\r\n", "AddCB   = -1\r\n")
        .replace("Tel     = 03-1234-5678\r\n", "Tel     = \r\n");
    QCOMPARE(fileBytes(), expected);
    // With no fixture given, the second window reads the file exactly as the first one left it.
    START_WINDOW(again, nullptr);
    QCOMPARE(namedChild<QLineEdit>(*again, "NameE")->text(),
             u"鈴木"_s); // the file's blanks around a value are not part of it
    QCOMPARE(namedChild<QComboBox>(*again, "AddCB")->currentIndex(), -1);
    QCOMPARE(namedChild<QLineEdit>(*again, "TelE")->text(), QString());
    QCOMPARE(namedChild<QLineEdit>(*again, "Mail2E")->text(), workedExample().email2);
}

// A %1 in a message stands for the settings path in native form; the character message names the
// field and the character that cannot be saved.
void TestMainWindow::saveFailure_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only file") << u"read-only"_s << u"%1 に書き込めません."_s;
    QTest::newRow("directory named Setting.ini")
        << u"directory"_s << u"%1 は通常のファイルではないため保存できません."_s;
    QTest::newRow("character outside Shift-JIS")
        << u"kanji"_s << u"「姓」の文字「𠮷」(U+20BB7)は Shift_JIS で表せないため保存できません."_s;
}

// The directory is created before start so that no fixture is written over it. The file is made
// read-only only after start, so loading still succeeds.
void TestMainWindow::saveFailure()
{
    QFETCH(QString, problem);
    QFETCH(QString, message);
    if (problem == u"directory")
        QVERIFY(QDir(m_dir->path()).mkdir(u"Setting.ini"_s));
    START_WINDOW(window, problem == u"directory" ? nullptr : &m_exampleFile);
    if (problem == u"read-only")
        QVERIFY(QFile::setPermissions(settingPath(), QFile::ReadOwner | QFile::ReadGroup));
    if (problem == u"kanji")
        namedChild<QLineEdit>(*window, "NameE")->setText(u"𠮷田"_s);
    m_boxes.clear(); // the start-up warning about a directory is tst_hardening's

    namedChild<QPushButton>(*window, "SaveBtn")->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Error);
    // The error caption is the title derived from the test executable's path, which is
    // tst_mainwindow.
    QCOMPARE(m_boxes[0].caption, applicationTitle(QCoreApplication::applicationFilePath()));
    QCOMPARE(m_boxes[0].caption, u"tst_mainwindow"_s);
    QCOMPARE(m_boxes[0].text,
             message.contains(u"%1"_s) ? message.arg(QDir::toNativeSeparators(settingPath())) : message);
    // After a failure the file or directory is left untouched and the window stays open.
    if (problem == u"directory")
        QVERIFY(QFileInfo(settingPath()).isDir());
    else
        QCOMPARE(fileBytes(), m_exampleFile);
    QVERIFY(window->isVisible());
    // Gives write permission back, so removing the temporary directory does not meet a read-only
    // file.
    QFile::setPermissions(settingPath(), QFile::ReadOwner | QFile::WriteOwner);
}

// Closing from the menu discards the unsaved change without asking and without writing.
void TestMainWindow::closeSavesNothing()
{
    START_WINDOW(window, &m_exampleFile);
    namedChild<QLineEdit>(*window, "NameE")->setText(u"changed"_s);
    namedChild<QAction>(*window, "CloseM")->trigger();
    QTRY_VERIFY(!window->isVisible());
    QCOMPARE(fileBytes(), m_exampleFile);
    QVERIFY(m_boxes.isEmpty());
}

// An answer of -1 queues nothing, so the question is closed without an answer. Cancel and a closed
// box leave the first window's values in the file. Overwrite writes the second window's empty name
// and its reading "Gamma" and then confirms. Reload leaves the file alone and shows Alpha in the
// second window.
void TestMainWindow::saveOverAnotherWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<QString>("readingAfter");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("confirmed");
    // The choices of the question in their order.
    constexpr int Overwrite = 0;
    constexpr int Reload = 1;
    constexpr int Cancel = 2;
    QTest::newRow("cancel") << Cancel << u"Alpha"_s << QString() << QString() << false;
    QTest::newRow("box closed") << -1 << u"Alpha"_s << QString() << QString() << false;
    QTest::newRow("overwrite") << Overwrite << QString() << u"Gamma"_s << QString() << true;
    QTest::newRow("reload") << Reload << u"Alpha"_s << QString() << u"Alpha"_s << false;
}

// Two windows on one file: the first saves, the second (still empty) saves later. It must not wipe
// the first one's values without a word: it asks, and does what the user chose.
void TestMainWindow::saveOverAnotherWindow()
{
    QFETCH(int, answer);
    QFETCH(QString, nameAfter);
    QFETCH(QString, readingAfter);
    QFETCH(QString, shownName);
    QFETCH(bool, confirmed);

    // Both windows are constructed before either saves, and neither is shown; the second has only
    // seen the file as it was before the first window saved.
    MainWindow first(m_dir->filePath(u"tegaru-copy"_s));
    MainWindow second(m_dir->filePath(u"tegaru-copy"_s));
    namedChild<QLineEdit>(first, "NameE")->setText(u"Alpha"_s);
    namedChild<QLineEdit>(first, "Name2E")->setText(u"Beta"_s);
    namedChild<QPushButton>(first, "SaveBtn")->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
    // Saving again changes nothing for the first: the file is still what it wrote.
    namedChild<QPushButton>(first, "SaveBtn")->click();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, u"設定を保存しました"_s);
    m_boxes.clear();

    namedChild<QLineEdit>(second, "NameRE")->setText(u"Gamma"_s);
    // With -1, nothing is queued, so the box is closed without an answer.
    if (answer >= 0)
        m_answers = {answer};
    namedChild<QPushButton>(second, "SaveBtn")->click();
    QVERIFY(!m_boxes.isEmpty());
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Warning);
    QCOMPARE(m_boxes[0].caption, u"確認"_s);
    QVERIFY2(m_boxes[0].text.startsWith(QDir::toNativeSeparators(settingPath()) + u" は"_s),
             qPrintable(m_boxes[0].text));
    QVERIFY2(m_boxes[0].text.contains(u"変更されています"_s), qPrintable(m_boxes[0].text));
    // Only an overwrite goes on to save, which adds the "saved" box after the question.
    QCOMPARE(m_boxes.size(), confirmed ? 2 : 1);
    if (confirmed)
        QCOMPARE(m_boxes[1].text, u"設定を保存しました"_s);

    const PersonalData stored = loadPersonalData(settingPath());
    QCOMPARE(stored.familyName, nameAfter);
    // Beta survives exactly when the first window's values are still in the file.
    QCOMPARE(stored.givenName, nameAfter.isEmpty() ? QString() : u"Beta"_s);
    QCOMPARE(stored.familyNameHiragana, readingAfter);
    QCOMPARE(namedChild<QLineEdit>(second, "NameE")->text(), shownName);
    if (shownName.isEmpty())
        return;
    // Reloaded, the window knows the file again: its next save goes ahead without asking.
    QCOMPARE(namedChild<QLineEdit>(second, "NameRE")->text(), QString());
    m_boxes.clear();
    namedChild<QLineEdit>(second, "NameRE")->setText(u"Gamma"_s);
    namedChild<QPushButton>(second, "SaveBtn")->click();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
    // The reload filled NameE with Alpha, so this save keeps Alpha and adds Gamma as the reading.
    QCOMPARE(loadPersonalData(settingPath()).familyName, u"Alpha"_s);
    QCOMPARE(loadPersonalData(settingPath()).familyNameHiragana, u"Gamma"_s);
}

// The file changes once more while the question is open: "overwrite" was said of what the user was
// told about, not of the newer change, so the save asks again.
void TestMainWindow::saveAsksAgainAfterAnotherChange()
{
    // The window loads the example, then the file is rewritten behind its back before the save.
    START_WINDOW(window, &m_exampleFile);
    const QByteArray editorsFirst = "[Setting]\r\nName=first\r\n";
    const QByteArray editorsSecond = "[Setting]\r\nName=second\r\n";
    QFile editor(settingPath());
    QVERIFY(editor.open(QIODevice::WriteOnly | QIODevice::Truncate));
    editor.write(editorsFirst);
    editor.close();
    int questions = 0;
    constexpr int Overwrite = 0;
    constexpr int Cancel = 2;
    // The first question rewrites the file once more before answering overwrite, and any later
    // question cancels. Counting the questions shows that the save noticed the second change and
    // asked again.
    MessageBoxes::setAnswerer(
        [&](QWidget *, MessageBoxes::Icon, const QString &, const QString &, const QStringList &) {
            if (++questions > 1)
                return Cancel;
            QFile again(settingPath());
            if (again.open(QIODevice::WriteOnly | QIODevice::Truncate))
                again.write(editorsSecond);
            return Overwrite;
        });
    namedChild<QPushButton>(*window, "SaveBtn")->click();
    QCOMPARE(questions, 2);
    // The second answer was cancel, so the file keeps the last outside write.
    QCOMPARE(fileBytes(), editorsSecond);
}

void TestMainWindow::questionBox_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("a click on the second") << u"読み込み直す"_s << 1;
    QTest::newRow("Enter presses the default") << u"Return"_s << 2;
    QTest::newRow("Escape cancels") << u"Escape"_s << 2;
}

// The real box, not the recorder: each choice is a button of its own, and the answer is its index.
void TestMainWindow::questionBox()
{
    QFETCH(QString, press);
    QFETCH(int, answer);
    MessageBoxes::setRecorder({});
    MessageBoxes::setAnswerer({});
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        // If no modal message box is active, the timer does nothing.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            shown << button->text();
        // For the key rows, no button text equals press, so only the key event acts.
        if (press == u"Return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == u"Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == press)
                button->click();
        }
        // Rejecting a box still open keeps ask from waiting forever if nothing closed it.
        if (box->isVisible())
            box->reject();
    });
    const QStringList choices{u"上書き保存"_s, u"読み込み直す"_s, u"キャンセル"_s};
    QCOMPARE(MessageBoxes::ask(nullptr, MessageBoxes::Icon::Warning, u"確認"_s, u"text"_s, choices, 2, 2), answer);
    // The button texts are compared sorted, which checks that the choices were shown while
    // ignoring the order the box placed them in.
    shown.sort();
    QStringList expected = choices;
    expected.sort();
    QCOMPARE(shown, expected);
}

// Generates main, which creates the application object and runs every test function of
// TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
