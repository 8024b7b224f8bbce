#include "CopyMenus.h"
#include "Cp932Codec.h"
#include "EntryValidator.h"
#include "InputHint.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"
#include "SettingsFile.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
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
        validator = new EntryValidator(&number, maxBytes, EntryValidator::Entry::Number);
        number.setValidator(validator);
    }

    QWidget owner;
    QLineEdit number;
    QLineEdit plain;
    EntryValidator *validator;
};

// The ways a text gets into an input.
enum class Way { Typed, Paste, MenuPaste, Commit, Drop, Insert };

QString wayName(Way way)
{
    switch (way) {
    case Way::Typed:
        return u"typed"_s;
    case Way::Paste:
        return u"Ctrl+V"_s;
    case Way::MenuPaste:
        return u"menu paste"_s;
    case Way::Commit:
        return u"input method"_s;
    case Way::Drop:
        return u"dropped"_s;
    case Way::Insert:
        break;
    }
    return u"QLineEdit::insert"_s;
}

// One of the entries that QLineEdit puts in its menu.
QAction *editEntry(QMenu *menu, const char *sourceText)
{
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr(sourceText))
            return action;
    }
    return nullptr;
}

// Puts text into the edit at its cursor or over its selection, as a user would in that way.
void enterText(QLineEdit *edit, Way way, const QString &text)
{
    switch (way) {
    case Way::Typed:
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype width = text[i].isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.sliced(i, width), Qt::NoModifier);
            i += width - 1;
        }
        return;
    case Way::Paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case Way::MenuPaste: {
        QGuiApplication::clipboard()->setText(text);
        auto *menus = edit->window()->findChild<CopyMenus *>();
        QVERIFY(menus);
        const std::unique_ptr<QMenu> menu = menus->menuFor(edit);
        QAction *paste = editEntry(menu.get(), "&Paste");
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        return;
    }
    case Way::Commit:
        sendInputMethod(edit, QString(), text);
        return;
    case Way::Drop: {
        // Dropped where the cursor is, from another program.
        QMimeData mime;
        mime.setText(text);
        const QPoint at = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        // The drag has to enter first: Qt hands a drop only to the widget that took the drag.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
        QVERIFY(drop.isAccepted());
        return;
    }
    case Way::Insert:
        edit->insert(text);
        return;
    }
}

// A settings file of the given lines, in code page 932.
QByteArray settingsFile(const QStringList &lines)
{
    QByteArray bytes = "[Setting]\r\n";
    for (const QString &line : lines)
        bytes += Cp932::encode(line).value_or(QByteArray()) + "\r\n";
    return bytes;
}

// The main window on a Setting.ini of its own, active.
struct Window
{
    explicit Window(const QStringList &lines = {})
    {
        if (!lines.isEmpty()) {
            QFile file(dir.filePath(u"Setting.ini"_s));
            if (file.open(QIODevice::WriteOnly))
                file.write(settingsFile(lines));
        }
        window = std::make_unique<MainWindow>(dir.filePath(u"tegaru-copy"_s));
        window->show();
    }
    QLineEdit *edit(const QString &name) const { return namedChild<QLineEdit>(*window, name.toLatin1().constData()); }
    PersonalData saved() const { return loadPersonalData(dir.filePath(u"Setting.ini"_s)); }
    // The note under the input, while it is shown.
    static InputHint *shownHint(QLineEdit *edit)
    {
        auto *hint = edit->findChild<InputHint *>();
        return hint && hint->isVisible() ? hint : nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// What input methods, typing and pasting put into the inputs: one line, converted to ASCII and cut to
// the limit with a note in the number inputs, a whole postal code into both of its inputs, and the
// input method's uncommitted text never touched; and undo brings back what was there.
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

    void undoBringsBack_data();
    void undoBringsBack();
    void surrogatePairAtLimit_data();
    void surrogatePairAtLimit();
    void lineBreaks_data();
    void lineBreaks();
    void wholePostalCode_data();
    void wholePostalCode();
    void notPostalCode_data();
    void notPostalCode();
    void hintOutOfTheWay();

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
    // The replaced characters make room: a full number takes its last two digits anew.
    QTest::newRow("reconversion at the limit")
        << u"03-1234-5678"_s << 12 << 0 << u"９０"_s << -2 << 2 << u"03-1234-5690"_s << false;
    QTest::newRow("reconversion at the limit, at the front")
        << u"03-1234-5678"_s << 2 << 0 << u"０６"_s << -2 << 2 << u"06-1234-5678"_s << false;
    QTest::newRow("reconversion at the limit, cursor after the range")
        << u"03-1234-5678"_s << 12 << 0 << u"１"_s << -4 << 1 << u"03-1234-1678"_s << false;
    QTest::newRow("reconversion at the limit, longer than the range")
        << u"03-1234-5678"_s << 12 << 0 << u"９０１"_s << -2 << 2 << u"03-1234-5690"_s << true;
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
    QSignalSpy cuts(edits.validator, &EntryValidator::inputCut);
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
    QTest::newRow("postal code, first part, eight digits")
        << u"ANE"_s << u"10000051"_s << u"100"_s << u"半角3文字（全角1文字）まで入力できます"_s;
    QTest::newRow("postal code, second part")
        << u"ANE2"_s << u"あいう"_s << u"あい"_s << u"半角4文字（全角2文字）まで入力できます"_s;
    QTest::newRow("telephone") << u"TelE"_s << u"+81-3-1234-5678"_s << u"+81-3-1234-56"_s
                               << u"半角13文字（全角6文字）まで入力できます"_s;
    QTest::newRow("fax, converted and still too long")
        << u"FaxE"_s << u"０９０\u30FC１２３４\u30FC５６７８９"_s << u"090-1234-5678"_s
        << u"半角13文字（全角6文字）まで入力できます"_s;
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
    QTest::newRow("13") << 13 << u"半角13文字（全角6文字）まで入力できます"_s;
}

void TestInputEntry::limitHint()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, hint);
    QCOMPARE(EntryValidator::limitHint(maxBytes), hint);
}

// Steps as a user takes them, one a string: a key ("selectAll", "delete", "backspace", "end", "undo",
// "redo"), "menuUndo" for 元に戻す in the input's menu, or a way and its text ("paste:…", "menuPaste:…",
// "type:…", "commit:…").
void TestInputEntry::undoBringsBack_data()
{
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    const QString longTel = u"0123456789-0123456789"_s; // 21 bytes, beyond the limit
    const QStringList longFile{u"Tel=0123456789-0123456789"_s};
    QTest::newRow("loaded long value: all deleted, undone")
        << longFile << u"TelE"_s << QStringList{u"selectAll"_s, u"delete"_s, u"undo"_s} << longTel;
    QTest::newRow("loaded long value: undone from the menu")
        << longFile << u"TelE"_s << QStringList{u"selectAll"_s, u"delete"_s, u"menuUndo"_s} << longTel;
    QTest::newRow("loaded long value: undone, redone, undone")
        << longFile << u"TelE"_s << QStringList{u"selectAll"_s, u"delete"_s, u"undo"_s, u"redo"_s, u"undo"_s}
        << longTel;
    QTest::newRow("loaded long value: shortened, undone")
        << longFile << u"TelE"_s << QStringList{u"end"_s, u"backspace"_s, u"backspace"_s, u"undo"_s} << longTel;
    QTest::newRow("loaded full-width number comes back unconverted")
        << QStringList{u"Fax=０３－１２３４－５６７８"_s} << u"FaxE"_s
        << QStringList{u"selectAll"_s, u"delete"_s, u"undo"_s} << u"０３－１２３４－５６７８"_s;
    QTest::newRow("loaded long postal code") << QStringList{u"AddNo2=0005-1"_s} << u"ANE2"_s
                                             << QStringList{u"selectAll"_s, u"delete"_s, u"undo"_s} << u"0005-1"_s;
    // What was fitted went in as a step of the input's history, which is kept.
    QTest::newRow("paste cut to fit, undone")
        << QStringList{u"Tel=03-1234-5678"_s} << u"TelE"_s
        << QStringList{u"selectAll"_s, u"paste:+81-90-1234-5678 (携帯)"_s, u"undo"_s} << u"03-1234-5678"_s;
    QTest::newRow("menu paste cut to fit, undone")
        << QStringList{u"Tel=03-1234-5678"_s} << u"TelE"_s
        << QStringList{u"selectAll"_s, u"menuPaste:+81-90-1234-5678 (携帯)"_s, u"undo"_s} << u"03-1234-5678"_s;
    QTest::newRow("paste cut to fit, undone and redone")
        << QStringList{u"Tel=03-1234-5678"_s} << u"TelE"_s
        << QStringList{u"selectAll"_s, u"paste:+81-90-1234-5678 (携帯)"_s, u"undo"_s, u"redo"_s} << u"+81-90-1234-5"_s;
    QTest::newRow("full-width digits typed, undone")
        << QStringList{u"Tel=090"_s} << u"TelE"_s << QStringList{u"end"_s, u"type:－１２"_s, u"undo"_s} << u"090"_s;
    QTest::newRow("converted commit, undone") << QStringList{u"Tel=090"_s} << u"TelE"_s
                                              << QStringList{u"end"_s, u"commit:ー１２３４"_s, u"undo"_s} << u"090"_s;
    QTest::newRow("pasted lines, undone")
        << QStringList{u"Add=千代田区"_s} << u"AddE"_s << QStringList{u"end"_s, u"paste:\n丸の内\r\n1-1\n"_s, u"undo"_s}
        << u"千代田区"_s;
}

void TestInputEntry::undoBringsBack()
{
    QFETCH(QStringList, file);
    QFETCH(QString, input);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    Window window(file);
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *edit = window.edit(input);
    edit->setFocus();
    for (const QString &step : steps) {
        const QString text = step.section(u':', 1);
        if (step == u"selectAll")
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        else if (step == u"delete")
            QTest::keyClick(edit, Qt::Key_Delete);
        else if (step == u"backspace")
            QTest::keyClick(edit, Qt::Key_Backspace);
        else if (step == u"end")
            QTest::keyClick(edit, Qt::Key_End);
        else if (step == u"undo")
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        else if (step == u"redo")
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else if (step == u"menuUndo") {
            const std::unique_ptr<QMenu> menu = window.window->findChild<CopyMenus *>()->menuFor(edit);
            QAction *undo = editEntry(menu.get(), "&Undo");
            QVERIFY(undo && undo->isEnabled());
            undo->trigger();
        } else if (step.startsWith(u"paste:"))
            enterText(edit, Way::Paste, text);
        else if (step.startsWith(u"menuPaste:"))
            enterText(edit, Way::MenuPaste, text);
        else if (step.startsWith(u"type:"))
            enterText(edit, Way::Typed, text);
        else if (step.startsWith(u"commit:"))
            enterText(edit, Way::Commit, text);
        else
            QFAIL(qPrintable(u"unknown step "_s + step));
    }
    QCOMPARE(edit->text(), after);

    // Saved as it is shown.
    window.window->save();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
    QCOMPARE(window.saved(), window.window->currentData());
}

// A character outside the basic plane is two UTF-16 units, and two bytes of the limit: it goes in whole
// or not at all, however it comes.
void TestInputEntry::surrogatePairAtLimit_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("cut");

    const QString smile = u"\U0001F600"_s;
    for (const Way way : {Way::Typed, Way::Paste, Way::MenuPaste, Way::Commit, Way::Drop, Way::Insert}) {
        const auto row = [way](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(wayName(way)), name);
        };
        row("two bytes left") << way << u"090-1234-56"_s << smile << u"090-1234-56"_s + smile << false;
        row("one byte left") << way << u"090-1234-567"_s << smile << u"090-1234-567"_s << true;
        row("a digit, then one byte left") << way << u"090-1234-56"_s << u"7"_s + smile << u"090-1234-567"_s << true;
        row("three bytes left, two of them")
            << way << u"090-1234-5"_s << smile + smile << u"090-1234-5"_s + smile << true;
    }
}

void TestInputEntry::surrogatePairAtLimit()
{
    QFETCH(Way, way);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(bool, cut);
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *edit = window.edit(u"TelE"_s);
    edit->setFocus();
    edit->setText(before);
    QSignalSpy cuts(edit->findChild<EntryValidator *>(), &EntryValidator::inputCut);

    enterText(edit, way, inserted);
    QCOMPARE(edit->text(), after);
    QVERIFY(QStringView(edit->text()).isValidUtf16());
    QCOMPARE(!cuts.isEmpty(), cut);
}

void TestInputEntry::lineBreaks_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");

    for (const Way way : {Way::Paste, Way::MenuPaste, Way::Commit, Way::Drop, Way::Insert}) {
        const auto row = [way](const char *name) -> QTestData & {
            return QTest::addRow("%s, %s", qPrintable(wayName(way)), name);
        };
        row("address on two lines") << way << u"AddE"_s << u"千代田区"_s << u"\r\n丸の内\r\n1-1\r\n"_s
                                    << u"千代田区 丸の内 1-1"_s;
        row("name with its line end") << way << u"NameE"_s << QString() << u"山田\n"_s << u"山田"_s;
        // Not a byte over: the line end of a spreadsheet's cell is no part of the number.
        row("mobile number from a spreadsheet")
            << way << u"TelE"_s << QString() << u"090-1234-5678\r\n"_s << u"090-1234-5678"_s;
        row("mail with old Mac line ends")
            << way << u"MailE"_s << u"a"_s << u"\rb@example.jp\r"_s << u"a b@example.jp"_s;
        row("a line break alone") << way << u"Add2E"_s << u"コーポ"_s << u"\n"_s << u"コーポ"_s;
    }
}

void TestInputEntry::lineBreaks()
{
    QFETCH(Way, way);
    QFETCH(QString, input);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *edit = window.edit(input);
    edit->setFocus();
    edit->setText(before);
    QSignalSpy cuts(edit->findChild<EntryValidator *>(), &EntryValidator::inputCut);

    enterText(edit, way, inserted);
    QCOMPARE(edit->text(), after);
    QVERIFY(cuts.isEmpty());
    // And so it can be saved.
    window.window->save();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, u"設定を保存しました"_s);
}

void TestInputEntry::wholePostalCode_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("entered");

    const QStringList codes{u"1000005"_s,          u"100-0005"_s,           u"〒100-0005"_s,
                            u"１００－０００５"_s, u"〒１００ー０００５"_s, u"〒 100-0005\r\n"_s};
    for (const char *input : {"ANE", "ANE2"}) {
        for (const QString &code : codes)
            QTest::addRow("%s, pasted %s", input, qPrintable(code.trimmed()))
                << Way::Paste << QString::fromLatin1(input) << code;
        for (const Way way : {Way::MenuPaste, Way::Commit, Way::Drop}) {
            QTest::addRow("%s, %s", input, qPrintable(wayName(way)))
                << way << QString::fromLatin1(input) << u"〒１００－０００５"_s;
            QTest::addRow("%s, %s, digits only", input, qPrintable(wayName(way)))
                << way << QString::fromLatin1(input) << u"１０００００５"_s;
        }
    }
}

void TestInputEntry::wholePostalCode()
{
    QFETCH(Way, way);
    QFETCH(QString, input);
    QFETCH(QString, entered);
    Window window({u"AddNo=999"_s, u"AddNo2=9999"_s});
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *first = window.edit(u"ANE"_s);
    QLineEdit *last = window.edit(u"ANE2"_s);
    QLineEdit *edit = window.edit(input);
    QLineEdit *other = edit == first ? last : first;
    edit->setFocus();
    edit->end(false);
    QSignalSpy cuts(edit->findChild<EntryValidator *>(), &EntryValidator::inputCut);

    enterText(edit, way, entered);
    QCOMPARE(first->text(), u"100"_s);
    QCOMPARE(last->text(), u"0005"_s);
    QVERIFY(cuts.isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!Window::shownHint(edit));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(m_boxes.isEmpty());

    // Each input takes back its own part.
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text(), edit == first ? u"999"_s : u"9999"_s);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(other->text(), other == first ? u"999"_s : u"9999"_s);
}

// What is no whole postal code goes in as it always did: converted, and cut to the input's limit.
void TestInputEntry::notPostalCode_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("cut");
    QTest::newRow("eight digits") << Way::Paste << u"ANE"_s << u"10000051"_s << u"100"_s << true;
    QTest::newRow("seven digits typed one by one") << Way::Typed << u"ANE"_s << u"1000005"_s << u"100"_s << true;
    QTest::newRow("the first part alone") << Way::Paste << u"ANE"_s << u"１００"_s << u"100"_s << false;
    QTest::newRow("the last part alone") << Way::Commit << u"ANE2"_s << u"０００５"_s << u"0005"_s << false;
    QTest::newRow("a telephone number") << Way::Paste << u"ANE"_s << u"03-1234-5678"_s << u"03-"_s << true;
    QTest::newRow("code and address") << Way::Commit << u"ANE2"_s << u"〒１００ー０００５ 東京都"_s << u"〒10"_s
                                      << true;
    QTest::newRow("mark and a part") << Way::Paste << u"ANE"_s << u"〒100"_s << u"〒1"_s << true;
}

void TestInputEntry::notPostalCode()
{
    QFETCH(Way, way);
    QFETCH(QString, input);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QFETCH(bool, cut);
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *edit = window.edit(input);
    QLineEdit *other = window.edit(input == u"ANE" ? u"ANE2"_s : u"ANE"_s);
    other->setText(u"77"_s);
    edit->setFocus();
    QSignalSpy cuts(edit->findChild<EntryValidator *>(), &EntryValidator::inputCut);

    enterText(edit, way, entered);
    QCOMPARE(edit->text(), after);
    QCOMPARE(other->text(), u"77"_s);
    QCOMPARE(!cuts.isEmpty(), cut);
}

// The note lies over the controls below its input: clicks reach them through it, and it goes at the
// next click or key. Screen readers get it as a notification.
void TestInputEntry::hintOutOfTheWay()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(window.window.get()));
    QLineEdit *tel = window.edit(u"TelE"_s);
    QLineEdit *fax = window.edit(u"FaxE"_s);
    tel->setFocus();
    enterText(tel, Way::Paste, u"090-1234-5678-9"_s);
    QTRY_VERIFY(Window::shownHint(tel));
    InputHint *hint = Window::shownHint(tel);
    QVERIFY(hint->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(hint->windowFlags() & Qt::WindowTransparentForInput);
    QVERIFY(!hint->isActiveWindow());
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(hint);
    QVERIFY(spoken);
    QCOMPARE(spoken->role(), QAccessible::Notification);
    // What a screen reader hears of it as it is shown (tests/e2e/cut_note.sh listens on the bus).
    QCOMPARE(spoken->text(QAccessible::Name), u"半角13文字（全角6文字）まで入力できます"_s);
    // It covers what lies below the input.
    QVERIFY(hint->frameGeometry().intersects(QRect(fax->mapToGlobal(QPoint()), fax->size())));

    // The next key ends it, wherever it goes.
    QTest::keyClick(tel, Qt::Key_Left);
    QVERIFY(!Window::shownHint(tel));
    QCOMPARE(tel->text(), u"090-1234-5678"_s);

    // So does the next click, which reaches the control under it.
    enterText(tel, Way::Paste, u"0"_s);
    QTRY_VERIFY(Window::shownHint(tel));
    QTest::mouseClick(fax, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QVERIFY(!Window::shownHint(tel));
    QCOMPARE(QApplication::focusWidget(), fax);

    // An input method's empty event after the commit that was cut leaves it; what is typed next ends it.
    tel->setFocus();
    enterText(tel, Way::Commit, u"１"_s);
    QTRY_VERIFY(Window::shownHint(tel));
    sendInputMethod(tel, QString(), QString());
    QVERIFY(Window::shownHint(tel));
    sendInputMethod(tel, u"あ"_s, QString());
    QVERIFY(!Window::shownHint(tel));
    sendInputMethod(tel, QString(), QString());
    QCOMPARE(tel->text(), u"090-1234-5678"_s);
}

QTEST_MAIN(TestInputEntry)
#include "tst_inputentry.moc"
