/*
 * Tests the text interfaces that the window's line edits give a screen reader: queries for the
 * item at, before and after an offset for each boundary type, character rectangles and
 * hit-testing, caret and selection changes, and edits made through the accessible editable-text
 * interface. A bare QLineEdit created before the window serves as Qt's reference, and its answers
 * are compared with the window's where the two should agree. Each test function runs under a
 * Watchdog that init creates and cleanup destroys, so a query that never returns ends the run with
 * the case's name. textOf places a value in a named edit regardless of its limit, puts the caret
 * in the middle and returns the edit's text interface.
 */
#include "EntryValidator.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

using namespace Qt::StringLiterals;

// Lets the boundary type be a column of the items test.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// A query that never returns is the fault under test: rather than hang the test run, the watchdog
// ends it and says which case was running.
class Watchdog
{
public:
    // The thread starts at once and waits up to limit for m_done. If the wait times out with
    // m_done still false, qFatal ends the whole process and names what was running. The predicate
    // form of wait_for copes with spurious wakeups and with a notify that arrives before the
    // thread begins waiting.
    Watchdog(const QByteArray &what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_stopped.wait_for(lock, limit, [this] { return m_done; }))
                qFatal("%s: a query did not answer within %lld s", what.constData(), (long long)limit.count());
        })
    {
    }
    // Not copyable, because the thread holds this.
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
    // m_done is set under the lock, so the thread cannot miss it between checking the flag and
    // sleeping. The thread is then woken and joined, so destruction blocks until it has finished.
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_stopped.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_done = false;
    // Declared last, so the mutex, condition variable and flag are constructed before the thread
    // starts using them; moving this field up would let the thread touch members that are not yet
    // constructed.
    std::thread m_thread;
};

struct Boundary
{
    // Used only to label failure messages.
    const char *name;
    QAccessible::TextBoundaryType type;
};

// All six boundary types, each tried over every value by everyBoundaryMakesSense.
const Boundary Boundaries[] = {
    {"character", QAccessible::CharBoundary},    {"word", QAccessible::WordBoundary},
    {"sentence", QAccessible::SentenceBoundary}, {"paragraph", QAccessible::ParagraphBoundary},
    {"line", QAccessible::LineBoundary},         {"no boundary", QAccessible::NoBoundary},
};

// Japanese, kana, mixed and ASCII values, with the marks and spaces that end words and sentences, a
// character outside the BMP and a kana with a combining sound mark.
const QString Values[] = {
    u"佐藤"_s,
    u"さとう　はなこ"_s,
    u"サトウ ハナコ"_s,
    u"千代田区千代田1-1 メゾン東京101号室"_s,
    u"東京都。千代田区！次"_s,
    u"hanako@example.jp"_s,
    u"Room 201. Second floor "_s,
    u"𠮷野"_s,
    u"か\u3099き"_s,
    QString(),
};

// The 14 edits; the drop-down list has none.
const char *const Edits[] = {"NameE", "Name2E", "NameRE", "NameR2E", "NameREE", "NameRE2E", "ANE",
                             "ANE2",  "AddE",   "Add2E",  "TelE",    "FaxE",    "MailE",    "Mail2E"};

struct Answer
{
    QString text;
    // A query that never writes a bound leaves -2, which fails both the range check and the check
    // that rejected offsets give -1.
    int start = -2;
    int end = -2;
};

enum class Side { Before, At, After };

// Dispatches to one of the three QAccessibleTextInterface queries. Each returns the item's text
// and writes its bounds into the answer.
Answer ask(QAccessibleTextInterface *text, Side side, int offset, QAccessible::TextBoundaryType type)
{
    Answer answer;
    switch (side) {
    case Side::Before:
        answer.text = text->textBeforeOffset(offset, type, &answer.start, &answer.end);
        break;
    case Side::At:
        answer.text = text->textAtOffset(offset, type, &answer.start, &answer.end);
        break;
    case Side::After:
        answer.text = text->textAfterOffset(offset, type, &answer.start, &answer.end);
        break;
    }
    return answer;
}

// Formats one answer for failure messages, for example "at 3: '区' 3-4".
QByteArray describe(const char *side, int offset, const Answer &answer)
{
    return QStringLiteral("%1 %2: '%3' %4-%5")
        .arg(QLatin1String(side))
        .arg(offset)
        .arg(answer.text)
        .arg(answer.start)
        .arg(answer.end)
        .toUtf8();
}

} // namespace

// What a screen reader asks of an input while the user moves through it by character, word, sentence
// or line: every query answers, at once, with an item of the text that contains the offset asked.
class TestAccessibleText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyBoundaryMakesSense_data();
    void everyBoundaryMakesSense();
    void items_data();
    void items();
    void sameAsQtWhereQtAnswers_data();
    void sameAsQtWhereQtAnswers();
    void keepsWhatQtGave_data();
    void keepsWhatQtGave();
    void editsAsTyped_data();
    void editsAsTyped();
    void characterRectangles_data();
    void characterRectangles();
    void dropDownListHasNoEdit();

private:
    QAccessibleTextInterface *textOf(const char *edit, const QString &value);

    QTemporaryDir m_dir;
    QList<ShownBox> m_boxes;
    // Made before the window, so that it keeps Qt's own interface: the oracle where Qt answers.
    std::unique_ptr<QLineEdit> m_qtEdit;
    // The text interface is taken from this afresh in each test, after the Qt edit's text has been
    // set.
    QAccessibleInterface *m_qt = nullptr;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Watchdog> m_watchdog;
};

void TestAccessibleText::initTestCase()
{
    recordMessageBoxes(&m_boxes);
    m_qtEdit = std::make_unique<QLineEdit>();
    m_qt = QAccessible::queryAccessibleInterface(m_qtEdit.get());
    // The reference edit must offer a text interface, or none of the comparisons mean anything.
    QVERIFY(m_qt && m_qt->textInterface());
    m_window = std::make_unique<MainWindow>(m_dir.filePath(u"tegaru-copy"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAccessibleText::cleanupTestCase()
{
    m_window.reset();
    // keepsWhatQtGave's scope guard sets the Qt edit's parent back to null. By this point, only
    // the unique_ptr owns it, so resetting the window does not delete it.
    m_qtEdit.reset();
    MessageBoxes::setRecorder({});
}

void TestAccessibleText::init()
{
    // Named by function and data tag, for example "items kanji at the end". The 20-second limit
    // covers a whole data row, not each query.
    m_watchdog = std::make_unique<Watchdog>(QByteArray(QTest::currentTestFunction()) + ' ' + QTest::currentDataTag(),
                                            std::chrono::seconds(20));
}

void TestAccessibleText::cleanup()
{
    // Stops and joins this row's thread before the next row's watchdog starts.
    m_watchdog.reset();
}

QAccessibleTextInterface *TestAccessibleText::textOf(const char *edit, const QString &value)
{
    auto *input = namedChild<QLineEdit>(*m_window, edit);
    // Whole, whatever the input's limit: what a settings file may hold.
    EntryValidator::setTextUnlimited(input, value);
    // For example, the caret is 1 for 佐藤. For an empty value it is 0, the same as the end offset.
    input->setCursorPosition(int(value.size()) / 2);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(input);
    // Null when the edit has no accessible interface; callers check for this with QVERIFY.
    return accessible ? accessible->textInterface() : nullptr;
}

void TestAccessibleText::everyBoundaryMakesSense_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("value");
    // Every edit is paired with every value: 14 edits by 10 values gives 140 rows.
    for (const char *edit : Edits) {
        for (const QString &value : Values)
            QTest::addRow("%s: '%s'", edit, qPrintable(value)) << QByteArray(edit) << value;
    }
}

void TestAccessibleText::everyBoundaryMakesSense()
{
    QFETCH(QByteArray, edit);
    QFETCH(QString, value);
    QAccessibleTextInterface *text = textOf(edit.constData(), value);
    QVERIFY(text);
    // Counted in UTF-16 units, so 𠮷野 has 3 characters.
    QCOMPARE(text->characterCount(), value.size());
    const int length = int(value.size());

    for (const Boundary &boundary : Boundaries) {
        const QByteArray kind(boundary.name);
        QList<std::pair<int, int>> items;
        // The offset equal to the length is asked too, since a caret at the end is a place a
        // screen reader asks about.
        for (int offset = 0; offset <= length; ++offset) {
            const Answer at = ask(text, Side::At, offset, boundary.type);
            const Answer before = ask(text, Side::Before, offset, boundary.type);
            const Answer after = ask(text, Side::After, offset, boundary.type);
            for (const auto &[side, answer] :
                 {std::pair("at", at), std::pair("before", before), std::pair("after", after)}) {
                const QByteArray seen = kind + ' ' + describe(side, offset, answer);
                // Every answer, for every side, lies within the text, and its text is exactly that
                // slice.
                QVERIFY2(0 <= answer.start && answer.start <= answer.end && answer.end <= length, seen);
                QVERIFY2(answer.text == value.mid(answer.start, answer.end - answer.start), seen);
                // An item never splits a character of two UTF-16 units.
                QVERIFY2(answer.start == length || !value.at(answer.start).isLowSurrogate(), seen);
            }
            QVERIFY2(at.start <= offset && offset <= at.end, kind + ' ' + describe("at", offset, at));
            if (offset < length) {
                // Before the end, the offset lies strictly inside its item, so the item is never
                // empty.
                QVERIFY2(offset < at.end, kind + ' ' + describe("at", offset, at));
                // Consecutive offsets in the same item add it once. For example, サトウ ハナコ by word
                // gives one entry 0-3 for offsets 0 to 2.
                if (items.isEmpty() || items.back() != std::pair(at.start, at.end))
                    items << std::pair(at.start, at.end);
            }
            // Before and after are the neighbours of the item at the offset, where it has any.
            QVERIFY2(before.text.isEmpty() == (at.start == 0) && (before.text.isEmpty() || before.end == at.start),
                     kind + ' ' + describe("before", offset, before) + " / " + describe("at", offset, at));
            QVERIFY2(after.text.isEmpty() == (at.end == length) && (after.text.isEmpty() || after.start == at.end),
                     kind + ' ' + describe("after", offset, after) + " / " + describe("at", offset, at));
        }
        // The items at the offsets follow one another from the first character to the last.
        int reached = 0;
        for (const auto &[start, end] : std::as_const(items)) {
            QCOMPARE(start, reached);
            reached = end;
        }
        QCOMPARE(reached, length);

        // -1 stands for the length and -2 for the caret; other offsets outside the text are errors.
        for (Side side : {Side::Before, Side::At, Side::After}) {
            const Answer caret = ask(text, side, -2, boundary.type);
            const Answer there = ask(text, side, text->cursorPosition(), boundary.type);
            QCOMPARE(std::tie(caret.text, caret.start, caret.end), std::tie(there.text, there.start, there.end));
            const Answer end = ask(text, side, -1, boundary.type);
            const Answer atLength = ask(text, side, length, boundary.type);
            QCOMPARE(std::tie(end.text, end.start, end.end), std::tie(atLength.text, atLength.start, atLength.end));
            for (int outside : {-3, length + 1}) {
                const Answer none = ask(text, side, outside, boundary.type);
                QVERIFY(none.text.isEmpty());
                QCOMPARE(std::pair(none.start, none.end), std::pair(-1, -1));
            }
        }
    }
}

void TestAccessibleText::items_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("after");
    const auto word = QAccessible::WordBoundary;
    const auto sentence = QAccessible::SentenceBoundary;
    const auto character = QAccessible::CharBoundary;
    const auto line = QAccessible::LineBoundary;

    // clang-format off
    QTest::newRow("kanji: one a word")          << u"佐藤"_s << word << 0 << QString() << u"佐"_s << u"藤"_s;
    QTest::newRow("kanji at the end")           << u"佐藤"_s << word << 2 << u"藤"_s << QString() << QString();
    QTest::newRow("hiragana: one a word")       << u"さとう"_s << word << 1 << u"さ"_s << u"と"_s << u"う"_s;
    // The space after the katakana run is an item of its own.
    QTest::newRow("a run of katakana")          << u"サトウ ハナコ"_s << word << 1 << QString() << u"サトウ"_s << u" "_s;
    // Digits after kanji form their own item, and so does the hyphen.
    QTest::newRow("digits among kanji")         << u"千代田区1-1"_s << word << 4 << u"区"_s << u"1"_s << u"-"_s;
    QTest::newRow("an address")                 << u"hanako@example.jp"_s << word << 9 << u"@"_s << u"example"_s << u"."_s;
    QTest::newRow("Japanese sentences")         << u"東京都。千代田区！次"_s << sentence << 5 << u"東京都。"_s << u"千代田区！"_s << u"次"_s;
    // Offset 1 is the second unit of 𠮷. The item is the whole two-unit character, and nothing
    // comes before it.
    QTest::newRow("a character of two units")   << u"𠮷野"_s << character << 1 << QString() << u"𠮷"_s << u"野"_s;
    // The combining mark joins か into one character item spanning units 0-1.
    QTest::newRow("a kana and its sound mark")  << u"か\u3099き"_s << character << 0 << QString() << u"か\u3099"_s << u"き"_s;
    // At offset 2, the end, the line item is still the whole line, and after is empty.
    QTest::newRow("the line, also at its end")  << u"佐藤"_s << line << 2 << QString() << u"佐藤"_s << QString();
    QTest::newRow("nothing in an empty input")  << QString() << word << 0 << QString() << QString() << QString();
    // clang-format on
}

void TestAccessibleText::items()
{
    QFETCH(QString, value);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(int, offset);
    QFETCH(QString, before);
    QFETCH(QString, at);
    QFETCH(QString, after);
    // Every row uses NameE.
    QAccessibleTextInterface *text = textOf("NameE", value);
    QVERIFY(text);
    QCOMPARE(ask(text, Side::Before, offset, type).text, before);
    QCOMPARE(ask(text, Side::At, offset, type).text, at);
    QCOMPARE(ask(text, Side::After, offset, type).text, after);
}

void TestAccessibleText::sameAsQtWhereQtAnswers_data()
{
    QTest::addColumn<QString>("value");
    // Qt's own answers where its search ends: before the end of ASCII texts in which every boundary
    // starts or ends a word. Elsewhere Qt joins the marks and spaces between two words into one item.
    for (const QString &value :
         {u"hanako@example.jp"_s, u"yamada.hanako@example.com"_s, u"03-1234-5678"_s, u"Room 201"_s, u"100"_s})
        QTest::newRow(qPrintable(value)) << value;
}

void TestAccessibleText::sameAsQtWhereQtAnswers()
{
    QFETCH(QString, value);
    QAccessibleTextInterface *text = textOf("MailE", value);
    QVERIFY(text);
    m_qtEdit->setText(value);
    QAccessibleTextInterface *qt = m_qt->textInterface();
    // The paragraph boundary is left out of this comparison.
    for (QAccessible::TextBoundaryType type :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        // Only offsets before the end are compared, since the reference agrees only there.
        for (int offset = 0; offset < value.size(); ++offset) {
            const Answer ours = ask(text, Side::At, offset, type);
            const Answer qts = ask(qt, Side::At, offset, type);
            QVERIFY2(std::tie(ours.text, ours.start, ours.end) == std::tie(qts.text, qts.start, qts.end),
                     describe("ours at", offset, ours) + ", Qt's " + describe("at", offset, qts));
        }
    }
}

void TestAccessibleText::keepsWhatQtGave_data()
{
    QTest::addColumn<QByteArray>("edit");
    for (const char *edit : Edits)
        QTest::newRow(edit) << QByteArray(edit);
}

void TestAccessibleText::keepsWhatQtGave()
{
    QFETCH(QByteArray, edit);
    auto *input = namedChild<QLineEdit>(*m_window, edit.constData());
    // Set in full whatever the edit's limit, so each of the 14 edits holds the same text.
    EntryValidator::setTextUnlimited(input, u"千代田区1-1"_s);
    // Start 1 and length 3 select 代田区, units 1 to 4, and leave the caret at 4.
    input->setSelection(1, 3);
    input->setFocus();
    // The focused state needs real focus, which arrives through the event loop, hence QTRY.
    QTRY_VERIFY(input->hasFocus());
    // Qt's interface for an edit set up alike, and shown beside it.
    m_qtEdit->setParent(input->parentWidget());
    m_qtEdit->setText(input->text());
    m_qtEdit->setSelection(1, 3);
    m_qtEdit->setAccessibleName(input->accessibleName());
    m_qtEdit->setAccessibleDescription(input->accessibleDescription());
    m_qtEdit->show();
    // QCOMPARE and QVERIFY return from the function on failure, so this guard is what takes the Qt
    // edit back out of the window in every case.
    const auto restore = qScopeGuard([&] {
        m_qtEdit->hide();
        m_qtEdit->setParent(nullptr);
    });

    QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(input);
    QVERIFY(ours && ours->textInterface() && ours->editableTextInterface() && ours->actionInterface());
    QCOMPARE(ours->role(), m_qt->role());
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        QCOMPARE(ours->text(kind), m_qt->text(kind));
    QVERIFY(!ours->text(QAccessible::Name).isEmpty());
    QCOMPARE(ours->actionInterface()->actionNames(), m_qt->actionInterface()->actionNames());

    // Only ours is focused; the Qt edit never takes focus here.
    QVERIFY(ours->state().focused);
    // Every state but the focus, which only one of the two has.
    const auto states = [](const QAccessible::State &state) {
        return QList<bool>{bool(state.editable),  bool(state.selectableText), bool(state.focusable),
                           bool(state.readOnly),  bool(state.passwordEdit),   bool(state.multiLine),
                           bool(state.invisible), bool(state.disabled)};
    };
    QCOMPARE(states(ours->state()), states(m_qt->state()));
    QVERIFY(ours->state().editable && ours->state().selectableText);

    QAccessibleTextInterface *text = ours->textInterface();
    QAccessibleTextInterface *qt = m_qt->textInterface();
    QCOMPARE(text->characterCount(), qt->characterCount());
    QCOMPARE(text->text(0, text->characterCount()), qt->text(0, qt->characterCount()));
    // A slice from the middle, 田区1, must match as well as the whole text.
    QCOMPARE(text->text(2, 5), qt->text(2, 5));
    QCOMPARE(text->cursorPosition(), qt->cursorPosition());
    QCOMPARE(text->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    // The reference's start 1 and length 3 are reported as the range 1 to 4.
    QCOMPARE(std::pair(start, end), std::pair(1, 4));

    // Caret and selection set by a screen reader.
    text->setCursorPosition(2);
    QCOMPARE(input->cursorPosition(), 2);
    QCOMPARE(text->selectionCount(), 0);
    text->addSelection(0, 4);
    QCOMPARE(input->selectedText(), u"千代田区"_s);
    // Start 4 and end 2 form a backwards range, which must still select units 2-3, 田区, replacing
    // selection 0.
    text->setSelection(0, 4, 2);
    QCOMPARE(input->selectedText(), u"田区"_s);
    text->removeSelection(0);
    QVERIFY(!input->hasSelectedText());
}

void TestAccessibleText::editsAsTyped_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("how"); // 0 set the value, 1 insert, 2 replace, 3 delete
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("set a value")              << QByteArray("NameE") << u"山田"_s << 0 << 0 << 0 << u"佐藤"_s << u"佐藤"_s;
    // Inserting at 1 turns 佐藤 into 佐々藤.
    QTest::newRow("insert")                   << QByteArray("NameE") << u"佐藤"_s << 1 << 1 << 1 << u"々"_s << u"佐々藤"_s;
    // Units 4 to 7 are "1-1", replaced by 2-3.
    QTest::newRow("replace")                  << QByteArray("AddE") << u"千代田区1-1"_s << 2 << 4 << 7 << u"2-3"_s << u"千代田区2-3"_s;
    QTest::newRow("delete")                   << QByteArray("AddE") << u"千代田区1-1"_s << 3 << 0 << 4 << QString() << u"1-1"_s;
    // Offsets 9 and 9 lie past the two-unit text, and the text still goes at the end.
    QTest::newRow("offsets past the end")     << QByteArray("NameE") << u"佐藤"_s << 1 << 9 << 9 << u"様"_s << u"佐藤様"_s;
    // The limit holds as for typing: what does not fit is left out.
    QTest::newRow("set past the limit")       << QByteArray("ANE") << u"100"_s << 0 << 0 << 0 << u"10000"_s << u"100"_s;
    QTest::newRow("insert past the limit")    << QByteArray("ANE2") << u"0005"_s << 1 << 4 << 4 << u"6"_s << u"0005"_s;
    // Full-width digits come out half-width: the validator rewrites the input, so Undo is skipped
    // for this row.
    QTest::newRow("full-width into a number") << QByteArray("ANE2") << QString() << 0 << 0 << 0 << u"０００５"_s << u"0005"_s;
    // clang-format on
}

void TestAccessibleText::editsAsTyped()
{
    QFETCH(QByteArray, edit);
    QFETCH(QString, before);
    QFETCH(int, how);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, after);
    auto *input = namedChild<QLineEdit>(*m_window, edit.constData());
    // Plain setText, so each before value must already fit the edit.
    input->setText(before);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(input);
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(editable);
    switch (how) {
    case 0:
        // Setting the Value text goes through the main interface, not the editable-text one.
        accessible->setText(QAccessible::Value, text);
        break;
    case 1:
        editable->insertText(start, text);
        break;
    case 2:
        editable->replaceText(start, end, text);
        break;
    default:
        editable->deleteText(start, end);
        break;
    }
    QCOMPARE(input->text(), after);
    // Taken back by Undo, as typing is. (An input whose validator rewrote what came in keeps it, as
    // after typing.)
    if (input->text() != before && !input->validator()) {
        input->undo();
        QCOMPARE(input->text(), before);
    }
}

void TestAccessibleText::characterRectangles_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("caret"); // -1: at the end
    QTest::newRow("Japanese") << u"千代田区千代田1-1"_s << 0;
    QTest::newRow("ASCII") << u"hanako@example.jp"_s << 5;
    // Longer than the input: scrolled to its end.
    QTest::newRow("scrolled") << u"千代田区千代田一丁目一番一号メゾン東京101号室"_s << -1;
}

void TestAccessibleText::characterRectangles()
{
    QFETCH(QString, value);
    QFETCH(int, caret);
    auto *input = namedChild<QLineEdit>(*m_window, "AddE");
    input->setText(value);
    // A caret of -1 means the end, which makes the long value scroll.
    input->setCursorPosition(caret < 0 ? int(value.size()) : caret);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(input)->textInterface();
    // Character rectangles are in screen coordinates, so the visible area is mapped to screen
    // coordinates as well.
    const QRect shown(input->mapToGlobal(QPoint(0, 0)), input->size());
    std::optional<int> previousRight;
    int hitTested = 0;
    for (int offset = 0; offset < value.size(); ++offset) {
        const QRect rect = text->characterRect(offset);
        const QByteArray seen = QByteArray::number(offset) + ": " + QByteArray::number(rect.x()) + ','
            + QByteArray::number(rect.y()) + ' ' + QByteArray::number(rect.width()) + 'x'
            + QByteArray::number(rect.height());
        QVERIFY2(rect.width() > 0 && rect.height() > 0, seen);
        // One after the other, and where the edit puts the caret for a point inside.
        QVERIFY2(!previousRight || rect.left() >= *previousRight, seen);
        previousRight = rect.right();
        // Only fully visible characters are hit-tested. In the scrolled row, the first characters
        // fall outside the edit.
        if (shown.contains(rect)) {
            ++hitTested;
            // Just inside either edge of a character wide enough, the caret goes before or after it.
            const int y = rect.center().y();
            // The exact centre may fall on either side of the caret position.
            const int hit = text->offsetAtPoint(rect.center());
            QVERIFY2(hit == offset || hit == offset + 1, seen + " hits " + QByteArray::number(hit));
            // At 6 pixels or more, one pixel in from each edge lies clearly on one side of the
            // character.
            if (rect.width() >= 6) {
                QVERIFY2(text->offsetAtPoint(QPoint(rect.left() + 1, y)) == offset, seen);
                QVERIFY2(text->offsetAtPoint(QPoint(rect.right() - 1, y)) == offset + 1, seen);
            }
        }
    }
    QVERIFY(hitTested > 0);
    // The end offset and -1 have no character, so they give a null rectangle.
    QVERIFY(text->characterRect(int(value.size())).isNull());
    QVERIFY(text->characterRect(-1).isNull());
}

void TestAccessibleText::dropDownListHasNoEdit()
{
    // A screen reader reaches no text to ask of the prefecture list: it has no edit of its own.
    auto *list = namedChild<QComboBox>(*m_window, "AddCB");
    QVERIFY(!list->isEditable());
    QVERIFY(!list->findChild<QLineEdit *>());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(list);
    QVERIFY(accessible && !accessible->textInterface());
    // Null children are skipped; any child that is present must offer no text interface.
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface *child = accessible->child(i);
        QVERIFY(!child || !child->textInterface());
    }
}

QTEST_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
