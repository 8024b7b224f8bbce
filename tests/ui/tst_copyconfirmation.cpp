#include "AppError.h"
#include "ClipboardSink.h"
#include "CopyDelivery.h"
#include "CopyMark.h"
#include "CopyMenus.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "PersonalInputs.h"
#include "RecordedBoxes.h"
#include "WorkedExample.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The notifications that start showing, by their name: what the accessibility bridge is told, since
// Qt reports every widget shown to it but tooltips (the offscreen platform has no bridge to ask).
class ShownNotifications : public QObject
{
public:
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            if (shown && shown->role() == QAccessible::Notification)
                names << shown->text(QAccessible::Name);
        }
        return false;
    }
};

// The marks a control holds now, gone ones left out.
QList<CopyMark *> marksOn(QWidget *control)
{
    QList<CopyMark *> marks;
    for (CopyMark *mark : control->findChildren<CopyMark *>(Qt::FindDirectChildrenOnly)) {
        if (mark->isVisible())
            marks << mark;
    }
    return marks;
}

class HeldClipboard : public ClipboardSink
{
public:
    void putText(const QString &) override { throw AppError(u"クリップボードを開くことができません"_s); }
};

class FixedInputs : public PersonalInputs
{
public:
    PersonalData currentData() const override { return workedExample(); }
    void setAddress(qint32, const QString &) override { }
    void stepAddress(Step, qint32, const QString &) override { }
};

} // namespace

// Every copy confirms itself: a mark inside the control that made it for about a second, which
// covers no other control and takes no click, and a notification that screen readers speak.
class TestCopyConfirmation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void markAndAnnouncement_data();
    void markAndAnnouncement();
    void coversNoOtherControl();
    void takesNoClick();
    void lastsAboutASecond();
    void secondCopyAnnouncedAgain();
    void menuCopyMarksItsControl();
    void failedCopyIsNotConfirmed();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    QList<ShownBox> m_boxes;
    ShownNotifications m_shown;
};

void TestCopyConfirmation::initTestCase()
{
    qApp->installEventFilter(&m_shown);
}

void TestCopyConfirmation::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(workedExampleFile()) > 0);
    file.close();
    m_boxes.clear();
    recordMessageBoxes(&m_boxes);
    m_shown.names.clear();
    m_window = std::make_unique<MainWindow>(m_dir->filePath(u"tegaru-copy"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCopyConfirmation::cleanup()
{
    m_window.reset();
    MessageBoxes::setRecorder({});
}

void TestCopyConfirmation::markAndAnnouncement_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("captioned button") << u"NameBitBtn"_s << u"「山田 花子」をコピーしました"_s;
    QTest::newRow("picture button") << u"AddNo2SB"_s << u"「0005」をコピーしました"_s;
    QTest::newRow("tall picture button") << u"AddEESB"_s << u"「千代田区1-1コーポ201」をコピーしました"_s;
    QTest::newRow("an empty copy is said to be one") << u"AddCBSB"_s << u"空の文字をコピーしました"_s;
}

void TestCopyConfirmation::markAndAnnouncement()
{
    QFETCH(QString, button);
    QFETCH(QString, spoken);
    if (button == u"AddCBSB"_s)
        namedChild<QComboBox>(*m_window, "AddCB")->setCurrentIndex(-1);
    auto *control = namedChild<QAbstractButton>(*m_window, button.toLatin1());
    QVERIFY(marksOn(control).isEmpty());

    QTest::mouseClick(control, Qt::LeftButton);
    const QList<CopyMark *> marks = marksOn(control);
    QCOMPARE(marks.size(), 1);
    CopyMark *mark = marks.front();
    QCOMPARE(mark->geometry(), control->rect());
    QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(mark->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(mark);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    QCOMPARE(m_shown.names, QStringList{spoken});
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyConfirmation::coversNoOtherControl()
{
    // AddSB starts on the last pixel column of AddE, which lies over it; AddEESB stands right beside it.
    auto *control = namedChild<QToolButton>(*m_window, "AddSB");
    QWidget *client = m_window->centralWidget();
    const QImage before = client->grab().toImage();
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(marksOn(control).size(), 1);
    const QImage after = client->grab().toImage();
    QCOMPARE(after.size(), before.size());

    // Only the control changes: where the input lies over it, the input stays as it was, but for its
    // rounded corners, through which the control shows.
    const qreal scale = after.devicePixelRatio();
    QRegion visible = control->geometry();
    visible -= namedChild<QLineEdit>(*m_window, "AddE")->geometry().adjusted(0, 3, 0, -3);
    int changedInside = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            const QPoint at(int(x / scale), int(y / scale));
            QVERIFY2(visible.contains(at),
                     qPrintable(u"a pixel at %1,%2 outside AddSB changed"_s.arg(at.x()).arg(at.y())));
            ++changedInside;
        }
    }
    QVERIFY(changedInside > 0);
}

void TestCopyConfirmation::takesNoClick()
{
    auto *control = namedChild<QPushButton>(*m_window, "TelBitBtn");
    QTest::mouseClick(control, Qt::LeftButton);
    QCOMPARE(marksOn(control).size(), 1);
    QGuiApplication::clipboard()->setText(u"before"_s);
    // Where the mark lies, as the window system delivers a click: to the button below it.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(m_window.get(), control->rect().center()));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"03-1234-5678"_s);
    QCOMPARE(marksOn(control).size(), 1);
}

void TestCopyConfirmation::lastsAboutASecond()
{
    auto *control = namedChild<QPushButton>(*m_window, "NameBitBtn");
    QElapsedTimer shown;
    shown.start();
    QTest::mouseClick(control, Qt::LeftButton);
    QPointer<CopyMark> mark = marksOn(control).value(0);
    QVERIFY(mark);
    QTRY_VERIFY_WITH_TIMEOUT(!mark, 5000);
    QVERIFY2(shown.elapsed() >= CopyMark::ShownMs * 9 / 10, qPrintable(QString::number(shown.elapsed())));
    // Gone, not hidden: the control's accessible children are as before the copy.
    QVERIFY(control->findChildren<CopyMark *>().isEmpty());
}

void TestCopyConfirmation::secondCopyAnnouncedAgain()
{
    auto *control = namedChild<QPushButton>(*m_window, "NameBitBtn");
    QTest::mouseClick(control, Qt::LeftButton);
    QTest::mouseClick(control, Qt::LeftButton);
    // One mark, shown anew, and spoken twice.
    QCOMPARE(marksOn(control).size(), 1);
    QCOMPARE(m_shown.names, QStringList(2, u"「山田 花子」をコピーしました"_s));
}

void TestCopyConfirmation::menuCopyMarksItsControl()
{
    // A copy from an input's menu is marked on that input, where the user chose it.
    auto *input = namedChild<QLineEdit>(*m_window, "NameREE");
    std::unique_ptr<QMenu> menu = m_window->findChild<CopyMenus *>()->menuFor(input);
    QVERIFY(menu);
    QAction *copies = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == u"NameREBitBtn"_s)
            copies = action;
    }
    QVERIFY(copies && copies->menu());
    for (QAction *action : copies->menu()->actions()) {
        if (action->objectName() == u"copyHalfWidth"_s)
            action->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), u"ﾔﾏﾀﾞ ﾊﾅｺ"_s);
    QCOMPARE(marksOn(input).size(), 1);
    QVERIFY(marksOn(namedChild<QPushButton>(*m_window, "NameREBitBtn")).isEmpty());
    QCOMPARE(m_shown.names, QStringList{u"「ﾔﾏﾀﾞ ﾊﾅｺ」をコピーしました"_s});
}

void TestCopyConfirmation::failedCopyIsNotConfirmed()
{
    // A copy that the clipboard refused is reported, not confirmed.
    QWidget owner;
    owner.show();
    HeldClipboard clipboard;
    FixedInputs inputs;
    CopyDelivery delivery;
    CopyMenus menus(&owner, clipboard, inputs, m_dir->filePath(u"tegaru-copy"_s));
    menus.setCopyDelivery(&delivery);
    QPushButton button(&owner);
    menus.addCopyButton(&button, CopyCommand::FullName);
    std::unique_ptr<QMenu> menu = menus.menuFor(&button);
    menu->actions().value(0)->trigger();
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(marksOn(&button).isEmpty());
    QVERIFY(m_shown.names.isEmpty());
}

QTEST_MAIN(TestCopyConfirmation)
#include "tst_copyconfirmation.moc"
