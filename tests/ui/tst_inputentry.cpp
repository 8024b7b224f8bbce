#include "ByteLimitValidator.h"
#include "InputHint.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Sends what an input method sends: uncommitted text with its cursor at its end, and what it commits.
void sendInputMethod(QLineEdit *edit, const QString &preedit, const QString &commit, int replacementStart = 0,
                     int replacementLength = 0)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1);
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit, replacementStart, replacementLength);
    QCoreApplication::sendEvent(edit, &event);
}

// A number input of the telephone's limit beside a plain edit without any, same size and font: what
// the plain one draws for the same text and preedit is what the number input must draw.
struct TwoEdits
{
    explicit TwoEdits(int maxBytes)
    {
        for (QLineEdit *edit : {&number, &plain}) {
            edit->setParent(&owner);
            edit->resize(300, 24);
        }
        validator = new ByteLimitValidator(maxBytes, &number, ByteLimitValidator::Entry::Number);
        number.setValidator(validator);
    }

    QWidget owner;
    QLineEdit number;
    QLineEdit plain;
    ByteLimitValidator *validator;
};

} // namespace

// What input methods, typing and pasting put into the number inputs: converted to ASCII, cut to the
// limit with a hint, and the input method's uncommitted text never touched.
class TestInputEntry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commit_data();
    void commit();
    void preeditUntouched_data();
    void preeditUntouched();
    void hintWhenCut_data();
    void hintWhenCut();
    void limitHint_data();
    void limitHint();

private:
    QList<ShownBox> m_boxes;
};

void TestInputEntry::init()
{
    m_boxes.clear();
    recordMessageBoxes(&m_boxes);
}

void TestInputEntry::cleanup()
{
    MessageBoxes::setRecorder({});
}

void TestInputEntry::commit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replacementStart");
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("cut");

    // mozc in hiragana mode commits 03-1234-5678 in full width with long vowel marks.
    QTest::newRow("whole number") << QString() << 0 << 0 << u"０３\u30FC１２３４\u30FC５６７８"_s << 0 << 0
                                  << u"03-1234-5678"_s << false;
    QTest::newRow("mark after digits there") << u"03"_s << 2 << 0 << u"\u30FC"_s << 0 << 0 << u"03-"_s << false;
    QTest::newRow("piece in front of digits")
        << u"1234"_s << 0 << 0 << u"０３\u30FC"_s << 0 << 0 << u"03-1234"_s << false;
    QTest::newRow("mark alone stays") << QString() << 0 << 0 << u"\u30FC"_s << 0 << 0 << u"\u30FC"_s << false;
    QTest::newRow("over a selection") << u"0312345678"_s << 0 << 2 << u"０６"_s << 0 << 0 << u"0612345678"_s << false;
    // Reconversion: the input method replaces the two characters before the cursor.
    QTest::newRow("over a replaced range") << u"03-12"_s << 5 << 0 << u"３４"_s << -2 << 2 << u"03-34"_s << false;
    QTest::newRow("cut to the limit after conversion")
        << u"03-1234-"_s << 8 << 0 << u"５６７８９"_s << 0 << 0 << u"03-1234-5678"_s << true;
    QTest::newRow("nothing fits") << u"012345678901"_s << 3 << 0 << u"１"_s << 0 << 0 << u"012345678901"_s << true;
    QTest::newRow("ASCII as it comes") << u"03"_s << 2 << 0 << u"-1"_s << 0 << 0 << u"03-1"_s << false;
}

void TestInputEntry::commit()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, commit);
    QFETCH(int, replacementStart);
    QFETCH(int, replacementLength);
    QFETCH(QString, after);
    QFETCH(bool, cut);
    TwoEdits edits(12);
    QSignalSpy cuts(edits.validator, &ByteLimitValidator::inputCut);
    edits.number.setText(before);
    edits.number.setSelection(from, length);
    if (length == 0)
        edits.number.setCursorPosition(from);
    edits.number.setModified(false);

    sendInputMethod(&edits.number, QString(), commit, replacementStart, replacementLength);
    QCOMPARE(edits.number.text(), after);
    QCOMPARE(cuts.size(), cut ? 1 : 0);
    if (after == before)
        return;
    // Taken as typed, not set behind the edit's back: it can be undone.
    QVERIFY(edits.number.isModified());
    edits.number.undo();
    QCOMPARE(edits.number.text(), before);
}

void TestInputEntry::preeditUntouched_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");
    QTest::newRow("preedit alone") << 12 << u"03"_s << u"\u30FC１２"_s << QString() << u"03"_s;
    QTest::newRow("preedit longer than the limit") << 3 << QString() << u"１２３４５"_s << QString() << QString();
    QTest::newRow("commit converted, preedit kept")
        << 12 << QString() << u"１２\u30FC"_s << u"０３\u30FC"_s << u"03-"_s;
    QTest::newRow("commit cut, preedit kept") << 3 << u"1"_s << u"３４"_s << u"２３４"_s << u"123"_s;
}

void TestInputEntry::preeditUntouched()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, before);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, after);
    TwoEdits edits(maxBytes);
    edits.number.setText(before);
    edits.plain.setText(after);

    sendInputMethod(&edits.number, preedit, commit);
    sendInputMethod(&edits.plain, preedit, QString());
    QCOMPARE(edits.number.text(), after);
    QCOMPARE(edits.number.inputMethodQuery(Qt::ImCursorRectangle), edits.plain.inputMethodQuery(Qt::ImCursorRectangle));
    // The preedit is drawn, not held in the text: the pictures show that it came through as it was.
    QCOMPARE(edits.number.grab().toImage(), edits.plain.grab().toImage());
}

void TestInputEntry::hintWhenCut_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("hint");
    QTest::newRow("postal code, first part")
        << u"ANE"_s << u"1000005"_s << u"100"_s << u"半角3文字（全角1文字）まで入力できます"_s;
    QTest::newRow("postal code, second part")
        << u"ANE2"_s << u"あいう"_s << u"あい"_s << u"半角4文字（全角2文字）まで入力できます"_s;
    QTest::newRow("telephone") << u"TelE"_s << u"+81-3-1234-5678"_s << u"+81-3-1234-5"_s
                               << u"半角12文字（全角6文字）まで入力できます"_s;
    QTest::newRow("fax, converted and still too long")
        << u"FaxE"_s << u"０３\u30FC１２３４\u30FC５６７８９"_s << u"03-1234-5678"_s
        << u"半角12文字（全角6文字）まで入力できます"_s;
    QTest::newRow("fits once converted: no hint")
        << u"FaxE"_s << u"０３\u30FC１２３４\u30FC５６７８"_s << u"03-1234-5678"_s << QString();
}

void TestInputEntry::hintWhenCut()
{
    QFETCH(QString, input);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, hint);
    // A tooltip font of its own, as desktops set it, so that the hint shows whose font it takes.
    const QFont appTipFont = QToolTip::font();
    QFont tipFont = appTipFont;
    tipFont.setPointSize(appTipFont.pointSize() + 3);
    QToolTip::setFont(tipFont);
    const auto restoreTipFont = qScopeGuard([&] { QToolTip::setFont(appTipFont); });
    QTemporaryDir dir;
    MainWindow window(dir.filePath(u"tegaru-copy"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = window.centralWidget()->findChild<QLineEdit *>(input);
    // Made at the first cut, not at start-up: the tooltip font it takes can be a font file of its own.
    QVERIFY(!window.findChild<InputHint *>());
    edit->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    const auto shownHint = [edit]() -> InputHint * {
        auto *shown = edit->findChild<InputHint *>();
        return shown && shown->isVisible() ? shown : nullptr;
    };
    if (hint.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(!shownHint());
        return;
    }
    QTRY_VERIFY(shownHint());
    QCOMPARE(shownHint()->text(), hint);
    QCOMPARE(shownHint()->accessibleName(), hint);
    // In the looks of the platform's tooltips: their font, and their colour behind the text.
    QCOMPARE(shownHint()->font(), tipFont);
    QCOMPARE(shownHint()->grab().toImage().pixelColor(2, 2), QToolTip::palette().color(QPalette::ToolTipBase));
    // Below the input, so that it hides nothing of what is being typed.
    QCOMPARE(shownHint()->frameGeometry().topLeft(), edit->mapToGlobal(QPoint(0, edit->height())));
    QVERIFY(m_boxes.isEmpty());

    // It goes with the focus.
    namedChild<QLineEdit>(window, "NameE")->setFocus();
    QTRY_VERIFY(!shownHint());
}

void TestInputEntry::limitHint_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("hint");
    QTest::newRow("1") << 1 << u"半角1文字まで入力できます"_s;
    QTest::newRow("3") << 3 << u"半角3文字（全角1文字）まで入力できます"_s;
    QTest::newRow("12") << 12 << u"半角12文字（全角6文字）まで入力できます"_s;
}

void TestInputEntry::limitHint()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, hint);
    QCOMPARE(ByteLimitValidator::limitHint(maxBytes), hint);
}

QTEST_MAIN(TestInputEntry)
#include "tst_inputentry.moc"
