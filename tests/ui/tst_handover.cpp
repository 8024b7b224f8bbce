/*
 * Tests how CopyDelivery hands a copy over to the previous window, with FakeWindow standing in for
 * the window system. Bare builds a CopyDelivery that owns a FakeWindow, while the test keeps a raw
 * pointer to steer reach, held keys, activation and the send result, and to read back the calls
 * made. Notes are read from a visible QLabel named copyNote under the control. For the tests of
 * clicks, menus and the saved paste mode, start() writes the worked example settings into a
 * temporary folder and opens a MainWindow, and fakeWindowOf() swaps a FakeWindow into that
 * window's hand-over. init() and cleanup() install and remove a message-box recorder around each
 * test.
 */
#include "CopyDelivery.h"
#include "CopyMenus.h"
#include "HandOver.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "ProgramOptions.h"
#include "RecordedBoxes.h"
#include "WorkedExample.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PreviousWindow::Reach)

namespace {

// A window system as a test wants it. What the hand-over asked for is kept in calls, in order.
class FakeWindow : public PreviousWindow
{
public:
    // What reach() reports. A test may change it in the middle of a hand-over to act as if the
    // window had closed.
    Reach reachNow = Reach::Reachable;
    // A positive count is used up one poll at a time, and any negative value keeps a key held
    // forever. For example, 5 makes the first five polls see a key down and the sixth see none.
    int keysHeldFor = 0;         // polls that still find a key held
    bool activates = true;       // the window becomes active when asked
    bool keyAfterActive = false; // a key goes down as soon as the window is active
    // The result given to every send handler, either at once or later from finishSending().
    Sent result = Sent::Done;
    bool holdDone = false; // keeps the keys going out until finishSending()
    // Each activate, paste and type adds an entry here, with type recorded as "type:" followed by
    // the text. A test can then compare the exact order and content of what was sent.
    QStringList calls;

    Reach reach() override { return reachNow; }
    void activate() override
    {
        calls << u"activate"_s;
        m_activated = true;
    }
    // Active only after activate() was called and only while activates is true. With activates
    // false, the hand-over sees a window that never becomes active.
    bool isActive() const override { return m_activated && activates; }
    // Checked in order: a key pressed on activation wins, then a negative count means held
    // forever, then the count decides. The const_cast lets this const poll count down.
    bool keysHeld() const override
    {
        if (keyAfterActive && isActive())
            return true;
        if (keysHeldFor < 0)
            return true;
        if (keysHeldFor == 0)
            return false;
        --const_cast<FakeWindow *>(this)->keysHeldFor;
        return true;
    }
    void paste(SentHandler done) override
    {
        calls << u"paste"_s;
        finishOrHold(std::move(done));
    }
    void type(const QString &text, SentHandler done) override
    {
        calls << u"type:"_s + text;
        finishOrHold(std::move(done));
    }
    // Releases a handler held back by holdDone. std::exchange clears it before the call, so a
    // second call, or a call with nothing pending, does nothing.
    void finishSending()
    {
        if (m_pending)
            std::exchange(m_pending, {})(result);
    }

private:
    // With holdDone, the handler is kept and the send stays unfinished until finishSending().
    // Otherwise the handler is called at once with result.
    void finishOrHold(SentHandler done)
    {
        if (holdDone)
            m_pending = std::move(done);
        else
            done(result);
    }

    bool m_activated = false;
    SentHandler m_pending;
};

// The note shown at a control, or an empty text when none is.
QString noteAt(QWidget *control)
{
    // Only a visible note counts, so a label that exists but is hidden reads as no note at all.
    for (auto *note : control->findChildren<QLabel *>(u"copyNote"_s)) {
        if (note->isVisible())
            return note->text();
    }
    return QString();
}

QAction *findAction(QMenu *menu, const QString &name)
{
    // Matches by object name, not by the shown text, and returns nullptr when no action has that
    // name.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

// Handing a copy over to the window the user came from: only to a window that is there, only once
// every key is up and the window is active, exactly the copy's text, and every refusal said in a note.
class TestHandOver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unreachable_data();
    void unreachable();
    void waitsForKeysThenActivates();
    void keysNeverLetGo();
    void neverActive();
    void closedWhileActivating();
    void keyPressedWhenActive();
    void typesExactlyTheText_data();
    void typesExactlyTheText();
    void controlCharactersAreNotTyped();
    void sendingEnded_data();
    void sendingEnded();
    void busyWhileSending();
    void laterCopyReplacesWaitingOne();
    void everyOutcomeHasItsNote();

    void pasteModeOffOnlyCopies();
    void pasteModeFromTheMenu();
    void pasteModeRemembered();
    void typingEntryCopiesAndTypes();

private:
    // A delivery over the fake window, and a control for its notes.
    struct Bare
    {
        // The delivery takes ownership of the FakeWindow. window keeps a raw pointer that is valid
        // while delivery lives. setTimeouts(300, 300) keeps the hand-over's limits short, so the
        // tests waiting for a give-up outcome end within their QTRY waits.
        Bare()
        {
            auto owned = std::make_unique<FakeWindow>();
            window = owned.get();
            delivery = std::make_unique<CopyDelivery>(nullptr, std::move(owned));
            delivery->handOver().setTimeouts(300, 300);
            control.show();
        }
        // control is declared before delivery, so members are destroyed in reverse order: delivery
        // goes first and control outlives it.
        QWidget control;
        FakeWindow *window = nullptr;
        std::unique_ptr<CopyDelivery> delivery;
    };
    std::unique_ptr<MainWindow> start(const QByteArray &extra = {});
    // The window's delivery with a fake window system in it.
    FakeWindow *fakeWindowOf(MainWindow &window);

    // A fresh temporary folder for each test, made in init(), so every Setting.ini starts from the
    // worked example.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Message boxes shown during the current test, collected by the recorder that init() installs.
    QList<ShownBox> m_boxes;
};

void TestHandOver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes.clear();
    // Boxes are recorded instead of shown. cleanup() detaches the recorder again by setting an
    // empty one.
    recordMessageBoxes(&m_boxes);
}

void TestHandOver::cleanup()
{
    MessageBoxes::setRecorder({});
}

std::unique_ptr<MainWindow> TestHandOver::start(const QByteArray &extra)
{
    // Setting.ini goes in the same folder as the path given to MainWindow. It holds the worked
    // example followed by any extra lines, such as a [tegaru-copy] section.
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    if (file.open(QIODevice::WriteOnly))
        file.write(workedExampleFile() + extra);
    file.close();
    auto window = std::make_unique<MainWindow>(m_dir->filePath(u"tegaru-copy"_s));
    window->show();
    return window;
}

FakeWindow *TestHandOver::fakeWindowOf(MainWindow &window)
{
    auto owned = std::make_unique<FakeWindow>();
    FakeWindow *fake = owned.get();
    // The FakeWindow replaces the previous window in the hand-over of the CopyDelivery that
    // findChild finds. That hand-over owns it, so the returned pointer lives only as long as the
    // window.
    window.findChild<CopyDelivery *>()->handOver().setPreviousWindow(std::move(owned));
    return fake;
}

void TestHandOver::unreachable_data()
{
    QTest::addColumn<PreviousWindow::Reach>("reach");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("type");
    QTest::newRow("no window system for it")
        << PreviousWindow::Reach::Unsupported
        << u"このデスクトップでは、ほかのウィンドウにキーを送れません。貼り付けずにコピーだけしました"_s
        << u"このデスクトップでは、ほかのウィンドウにキーを送れません。入力せずにコピーだけしました"_s;
    QTest::newRow("never known") << PreviousWindow::Reach::NeverKnown
                                 << u"前のウィンドウがわかりません。貼り付けずにコピーだけしました"_s
                                 << u"前のウィンドウがわかりません。入力せずにコピーだけしました"_s;
    QTest::newRow("a Wayland window")
        << PreviousWindow::Reach::NotX11
        << u"前のウィンドウは Wayland のウィンドウのため、キーを送れません。貼り付けずにコピーだけしました"_s
        << u"前のウィンドウは Wayland のウィンドウのため、キーを送れません。入力せずにコピーだけしました"_s;
    QTest::newRow("closed") << PreviousWindow::Reach::Gone
                            << u"前のウィンドウは閉じられています。貼り付けずにコピーだけしました"_s
                            << u"前のウィンドウは閉じられています。入力せずにコピーだけしました"_s;
}

// For each reach other than Reachable, both a paste on click and typing must be refused before any
// call reaches the window. Each refusal has its own note, worded for its way.
void TestHandOver::unreachable()
{
    QFETCH(PreviousWindow::Reach, reach);
    QFETCH(QString, paste);
    QFETCH(QString, type);
    Bare bare;
    bare.window->reachNow = reach;
    bare.delivery->setPasteOnClick(true);
    // copied() reports a copy just made. With paste on click on, it starts a paste hand-over.
    bare.delivery->copied(&bare.control, u"山田 花子"_s);
    QCOMPARE(noteAt(&bare.control), paste);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田 花子"_s);
    QCOMPARE(noteAt(&bare.control), type);
    // Nothing is even activated.
    QCOMPARE(bare.window->calls, QStringList());
}

// keysHeldFor 5 keeps the hand-over polling until the count is used up. Only then does it activate
// and paste, and a successful end leaves no note.
void TestHandOver::waitsForKeysThenActivates()
{
    Bare bare;
    bare.window->keysHeldFor = 5;
    bare.delivery->setPasteOnClick(true);
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->copied(&bare.control, u"山田 花子"_s);
    // Nothing happens while the key that made the copy is down.
    QCOMPARE(bare.window->calls, QStringList());
    QVERIFY(bare.delivery->handOver().isBusy());
    QTRY_COMPARE(finished.size(), 1);
    // The finished signal carries the outcome as its third argument.
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::Done);
    QCOMPARE(bare.window->calls, (QStringList{u"activate"_s, u"paste"_s}));
    QCOMPARE(noteAt(&bare.control), QString());
}

void TestHandOver::keysNeverLetGo()
{
    Bare bare;
    // With -1, every poll finds a key held, so the hand-over gives up with KeysHeld without ever
    // activating the window.
    bare.window->keysHeldFor = -1;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::KeysHeld);
    QCOMPARE(bare.window->calls, QStringList());
    QCOMPARE(noteAt(&bare.control), u"キーが押されたままです。入力せずにコピーだけしました"_s);
}

void TestHandOver::neverActive()
{
    Bare bare;
    // activate() is called once, but isActive() stays false, so after waiting the outcome is
    // NotActivated.
    bare.window->activates = false;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::NotActivated);
    QCOMPARE(bare.window->calls, QStringList{u"activate"_s});
    QCOMPARE(noteAt(&bare.control), u"前のウィンドウに切り替えられませんでした。入力せずにコピーだけしました"_s);
}

// Starts like neverActive. Then, while the hand-over waits for activation, the window reports
// Gone. The outcome must be Gone rather than NotActivated, so reach is checked again during that
// wait.
void TestHandOver::closedWhileActivating()
{
    Bare bare;
    bare.window->activates = false;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(bare.window->calls, QStringList{u"activate"_s});
    bare.window->reachNow = PreviousWindow::Reach::Gone;
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::Gone);
    QCOMPARE(bare.window->calls, QStringList{u"activate"_s});
}

void TestHandOver::keyPressedWhenActive()
{
    Bare bare;
    // A key goes down only once the window is active. The check made after activation therefore
    // ends with Interrupted, and nothing is typed.
    bare.window->keyAfterActive = true;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::Interrupted);
    QCOMPARE(bare.window->calls, QStringList{u"activate"_s});
}

void TestHandOver::typesExactlyTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("address") << u"東京都千代田区1-1 コーポ201"_s;
    QTest::newRow("spaces at both ends stay") << u" 山田 "_s;
    // 𠮷 lies outside the BMP and is a surrogate pair in QString, yet it must reach type() whole.
    // The empty row still makes one type call, with an empty text.
    QTest::newRow("beyond the BMP") << u"𠮷田"_s;
    QTest::newRow("empty") << QString();
}

void TestHandOver::typesExactlyTheText()
{
    QFETCH(QString, text);
    Bare bare;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, text);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished[0][2].value<HandOver::Outcome>(), HandOver::Outcome::Done);
    // No Enter, no Tab, nothing but the text.
    QCOMPARE(bare.window->calls, (QStringList{u"activate"_s, u"type:"_s + text}));
}

void TestHandOver::controlCharactersAreNotTyped()
{
    // A tab from a loaded file would move to the next field of a form.
    Bare bare;
    // The control character is refused before any hand-over starts. The note is already there
    // without waiting, and the window gets no call.
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"千代田区\t1-1"_s);
    QCOMPARE(noteAt(&bare.control), u"タブなどの制御文字は入力できません。入力せずにコピーだけしました"_s);
    QCOMPARE(bare.window->calls, QStringList());
    // Pasted, the clipboard gives the text as it is.
    bare.delivery->setPasteOnClick(true);
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    // A paste sends no text as keys, so the same tab doesn't stop it.
    bare.delivery->copied(&bare.control, u"千代田区\t1-1"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(bare.window->calls, (QStringList{u"activate"_s, u"paste"_s}));
}

void TestHandOver::sendingEnded_data()
{
    QTest::addColumn<PreviousWindow::Sent>("sent");
    QTest::addColumn<QString>("note");
    // Done leaves no note, while each failed send has its own note. In every row the hand-over is
    // no longer busy afterwards.
    QTest::newRow("done") << PreviousWindow::Sent::Done << QString();
    QTest::newRow("interrupted")
        << PreviousWindow::Sent::Interrupted
        << u"途中でキーが押されたか、ウィンドウが切り替わりました。入力は途中までです（コピーはしました）"_s;
    QTest::newRow("refused") << PreviousWindow::Sent::Refused
                             << u"キーを送れませんでした。入力せずにコピーだけしました"_s;
}

void TestHandOver::sendingEnded()
{
    QFETCH(PreviousWindow::Sent, sent);
    QFETCH(QString, note);
    Bare bare;
    bare.window->result = sent;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(noteAt(&bare.control), note);
    QVERIFY(!bare.delivery->handOver().isBusy());
}

void TestHandOver::busyWhileSending()
{
    Bare bare;
    // holdDone keeps the first send unfinished, so the hand-over is still busy when the second
    // request comes.
    bare.window->holdDone = true;
    QWidget second;
    second.show();
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"東京都"_s);
    QTRY_COMPARE(bare.window->calls, (QStringList{u"activate"_s, u"type:東京都"_s}));
    // Keys going out are not mixed with another copy's.
    bare.delivery->typeIntoPreviousWindow(&second, u"山田"_s);
    // The refusal note appears at the second control at once, and the second text is never typed.
    QCOMPARE(noteAt(&second), u"前の入力がまだ終わっていません。入力せずにコピーだけしました"_s);
    // Ending the held send frees the hand-over. The call list shows that only the first text went
    // out.
    bare.window->finishSending();
    QVERIFY(!bare.delivery->handOver().isBusy());
    QCOMPARE(bare.window->calls, (QStringList{u"activate"_s, u"type:東京都"_s}));
}

void TestHandOver::laterCopyReplacesWaitingOne()
{
    Bare bare;
    // The first request is still waiting for keys to come up when the second one arrives. Only the
    // later text is typed, after a single activation.
    bare.window->keysHeldFor = 3;
    QSignalSpy finished(&bare.delivery->handOver(), &HandOver::finished);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"東京都"_s);
    bare.delivery->typeIntoPreviousWindow(&bare.control, u"山田"_s);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(bare.window->calls, (QStringList{u"activate"_s, u"type:山田"_s}));
}

void TestHandOver::everyOutcomeHasItsNote()
{
    // Walks every value of the Outcome enum through QMetaEnum, for both ways. Done must give an
    // empty note, and every other pair must give a non-empty note unlike every other pair's. As a
    // result, paste and type notes for the same outcome differ too.
    const QMetaEnum outcomes = QMetaEnum::fromType<HandOver::Outcome>();
    QSet<QString> notes;
    for (int i = 0; i < outcomes.keyCount(); ++i) {
        const auto outcome = HandOver::Outcome(outcomes.value(i));
        for (const HandOver::Way way : {HandOver::Way::Paste, HandOver::Way::Type}) {
            const QString note = CopyDelivery::noteText(way, outcome);
            QCOMPARE(note.isEmpty(), outcome == HandOver::Outcome::Done);
            if (!note.isEmpty()) {
                QVERIFY2(!notes.contains(note), qPrintable(note));
                notes << note;
            }
        }
    }
}

void TestHandOver::pasteModeOffOnlyCopies()
{
    // With paste mode off, a click only copies: the clipboard gets the name, and the hand-over is
    // neither busy nor calls the window.
    auto window = start();
    FakeWindow *fake = fakeWindowOf(*window);
    QTest::mouseClick(namedChild<QPushButton>(*window, "NameBitBtn"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"山田 花子"_s);
    QVERIFY(!window->findChild<CopyDelivery *>()->handOver().isBusy());
    QCOMPARE(fake->calls, QStringList());
}

void TestHandOver::pasteModeFromTheMenu()
{
    auto window = start();
    FakeWindow *fake = fakeWindowOf(*window);
    auto *menus = window->findChild<CopyMenus *>();
    auto *button = namedChild<QPushButton>(*window, "NameBitBtn");

    // The caller owns each menu that menuFor returns. The menu later built for TelBitBtn shows the
    // mode checked, so menus read the current state.
    std::unique_ptr<QMenu> menu = menus->menuFor(button);
    findAction(menu.get(), u"pasteOnClick"_s)->trigger();
    QVERIFY(window->findChild<CopyDelivery *>()->pasteOnClick());
    // Saved at once, in its own section; the values' section stays as it was.
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must equal the worked example with a [tegaru-copy] section appended, in CRLF lines.
    // This shows the existing values are written back byte for byte.
    QCOMPARE(file.readAll(), workedExampleFile() + "[tegaru-copy]\r\nPasteOnClick=1\r\n");
    file.close();
    // Every menu shows the mode as it is now.
    QVERIFY(findAction(menus->menuFor(namedChild<QPushButton>(*window, "TelBitBtn")).get(), u"pasteOnClick"_s)
                ->isChecked());

    QTest::mouseClick(namedChild<QPushButton>(*window, "TelBitBtn"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"03-1234-5678"_s);
    QTRY_COMPARE(fake->calls, (QStringList{u"activate"_s, u"paste"_s}));

    // Turning the mode off through a new menu rewrites the section with 0, and neither change
    // shows a message box.
    menu = menus->menuFor(button);
    findAction(menu.get(), u"pasteOnClick"_s)->trigger();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), workedExampleFile() + "[tegaru-copy]\r\nPasteOnClick=0\r\n");
    QVERIFY(m_boxes.isEmpty());
}

void TestHandOver::pasteModeRemembered()
{
    {
        // A file that already holds PasteOnClick=1 turns the mode on at start, and the menu shows
        // it checked. The block ends this window before the next start.
        auto window = start("[tegaru-copy]\r\nPasteOnClick=1\r\n");
        QVERIFY(window->findChild<CopyDelivery *>()->pasteOnClick());
        std::unique_ptr<QMenu> menu =
            window->findChild<CopyMenus *>()->menuFor(namedChild<QPushButton>(*window, "NameBitBtn"));
        QVERIFY(findAction(menu.get(), u"pasteOnClick"_s)->isChecked());
    }
    // A file that cannot take the mode keeps it for this run and says so once.
    auto window = start();
    // While the file is read-only, turning the mode on can't be saved. The mode stays on for this
    // window, and exactly one error box appears. The stored options still read back as default
    // ProgramOptions. Write permission is put back before any check runs.
    QFile::setPermissions(m_dir->filePath(u"Setting.ini"_s), QFile::ReadOwner);
    window->findChild<CopyDelivery *>()->setPasteOnClick(true);
    QFile::setPermissions(m_dir->filePath(u"Setting.ini"_s), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Error);
    QVERIFY(window->findChild<CopyDelivery *>()->pasteOnClick());
    QCOMPARE(loadProgramOptions(m_dir->filePath(u"Setting.ini"_s)), ProgramOptions());
}

void TestHandOver::typingEntryCopiesAndTypes()
{
    auto window = start();
    FakeWindow *fake = fakeWindowOf(*window);
    // Typing from the submenu copies as well, replacing "before" on the clipboard, and types the
    // full address.
    auto *button = namedChild<QPushButton>(*window, "AddBitBtn");
    QGuiApplication::clipboard()->setText(u"before"_s);
    std::unique_ptr<QMenu> menu = window->findChild<CopyMenus *>()->menuFor(button);
    QAction *typing = findAction(menu.get(), u"typeIntoPreviousWindow"_s);
    QVERIFY(typing && typing->menu());
    findAction(typing->menu(), u"typeAsIs"_s)->trigger();
    // Copied as well, for a field that the user then pastes into.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"東京都千代田区1-1 コーポ201"_s);
    QTRY_COMPARE(fake->calls, (QStringList{u"activate"_s, u"type:東京都千代田区1-1 コーポ201"_s}));

    fake->calls.clear();
    // typeWithoutHyphens types the phone number with its hyphens removed, so 03-1234-5678 goes out
    // as 0312345678.
    menu = window->findChild<CopyMenus *>()->menuFor(namedChild<QPushButton>(*window, "TelBitBtn"));
    findAction(findAction(menu.get(), u"typeIntoPreviousWindow"_s)->menu(), u"typeWithoutHyphens"_s)->trigger();
    QTRY_COMPARE(fake->calls, (QStringList{u"activate"_s, u"type:0312345678"_s}));
    // The paste mode does not paste on top of what is typed.
    QVERIFY(!window->findChild<CopyDelivery *>()->pasteOnClick());
}

QTEST_MAIN(TestHandOver)
#include "tst_handover.moc"
