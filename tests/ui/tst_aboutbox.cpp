#include "AboutBox.h"
#include "AboutTexts.h"
#include "MainWindow.h"
#include "MessageBoxes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString NoticeText = u"クリックすると消えます"_s;
const QString HomePage = QString::fromUtf8(AboutHomePageText);
const QSize FinalSize(310, 155);
const QColor Navy(0, 0, 128);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);
// Blinks come every 1.5 s; the margin is for a loaded machine.
constexpr int BlinkTimeoutMs = 5000;

// The box's parts, found by the object names that the end-to-end tests and the accessible tree use.
template<typename Part>
Part *part(const AboutBox &box, const char *name)
{
    auto *found = box.findChild<Part *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("the About box has no %s", name);
    return found;
}

QLabel *homePageLink(const AboutBox &box)
{
    return part<QLabel>(box, "HP");
}

QLabel *notice(const AboutBox &box)
{
    return part<QLabel>(box, "Info");
}

QColor linkColour(const AboutBox &box)
{
    return homePageLink(box)->palette().color(QPalette::WindowText);
}

// Centred on the owner's frame up to a pixel: the margins on opposite sides differ by at most one.
// The literal rows of centredTopLeft and finalGeometry pin down which way the odd pixel goes.
bool centredOn(const QRect &box, const QRect &ownerFrame)
{
    const auto even = [](int before, int after) { return qAbs(before - after) <= 1; };
    return even(box.left() - ownerFrame.left(), ownerFrame.right() - box.right())
        && even(box.top() - ownerFrame.top(), ownerFrame.bottom() - box.bottom());
}

QByteArray describe(const QRect &box, const QRect &ownerFrame)
{
    return QStringLiteral("box %1,%2 %3x%4 on owner %5,%6 %7x%8")
        .arg(box.left())
        .arg(box.top())
        .arg(box.width())
        .arg(box.height())
        .arg(ownerFrame.left())
        .arg(ownerFrame.top())
        .arg(ownerFrame.width())
        .arg(ownerFrame.height())
        .toLatin1();
}

// Pointer movement without a button, delivered to the widget under the pointer the way the window
// delivers it: a widget without mouse tracking never hears it.
void hover(QWidget *widget, QPoint pos = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A point on the box's bare navy background, clear of every control.
QPoint bareBackground(const AboutBox &box)
{
    return QPoint(box.width() - 6, box.height() - 6);
}

// Takes the addresses that would go to the browser or the mail program.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    const QStringList m_schemes{u"https"_s, u"http"_s, u"mailto"_s};
};

// Sizes and geometries that the box goes through while it is shown.
class GeometryRecorder : public QObject
{
public:
    QList<QRect> resized;
    QList<QSize> painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Resize && widget->isVisible())
            resized << widget->geometry();
        else if (event->type() == QEvent::Paint)
            painted << widget->size();
        return false;
    }
};

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void centredTopLeft_data();
    void centredTopLeft();
    void finalGeometry_data();
    void finalGeometry();
    void growsInVisibleSteps();
    void closingWhileGrowing_data();
    void closingWhileGrowing();
    void openingsStartFresh();

    void looks();
    void licenceGoesWithTheCopyright();
    void noticeBlinks();
    void homePageOpensAndStaysOpen();
    void clickElsewhereCloses_data();
    void clickElsewhereCloses();
    void keysDoNothing_data();
    void keysDoNothing();
    void altF4Closes_data();
    void altF4Closes();
    void linkColourFollowsPointer_data();
    void linkColourFollowsPointer();
};

void TestAboutBox::initTestCase()
{
    MessageBoxes::setRecorder([](QWidget *, MessageBoxes::Icon, const QString &caption, const QString &text) {
        qWarning("unexpected message box: %s / %s", qPrintable(caption), qPrintable(text));
    });
}

void TestAboutBox::centredTopLeft_data()
{
    QTest::addColumn<QRect>("ownerFrame");
    QTest::addColumn<QSize>("boxSize");
    QTest::addColumn<QPoint>("topLeft");

    QTest::newRow("even differences") << QRect(100, 200, 410, 255) << FinalSize << QPoint(150, 250);
    QTest::newRow("odd differences round down") << QRect(0, 0, 555, 400) << FinalSize << QPoint(122, 122);
    // Truncation toward zero: -5 / 2 is -2, where flooring would give -3.
    QTest::newRow("odd negative differences round up") << QRect(50, 60, 305, 150) << FinalSize << QPoint(48, 58);
    QTest::newRow("owner much smaller than the box") << QRect(0, 0, 100, 20) << FinalSize << QPoint(-105, -67);
    QTest::newRow("owner left of and above the primary screen")
        << QRect(-500, -300, 375, 410) << FinalSize << QPoint(-468, -173);
    QTest::newRow("first step, no size") << QRect(10, 20, 375, 410) << QSize(0, 0) << QPoint(197, 225);
    QTest::newRow("middle step") << QRect(10, 20, 375, 410) << QSize(150, 75) << QPoint(122, 187);
}

void TestAboutBox::centredTopLeft()
{
    QFETCH(QRect, ownerFrame);
    QFETCH(QSize, boxSize);
    QFETCH(QPoint, topLeft);

    QCOMPARE(::centredTopLeft(ownerFrame, boxSize), topLeft);
}

void TestAboutBox::finalGeometry_data()
{
    QTest::addColumn<QRect>("ownerGeometry");
    QTest::addColumn<QRect>("ownerFrame");
    QTest::addColumn<QPoint>("boxTopLeft");

    // The offscreen platform puts a two-pixel frame around the owner; the box centres on that outer
    // frame, and the rows are chosen by the differences of the outer sizes.
    // 511 - 310 = 201 and 424 - 155 = 269: half of each, cut to 100 and 134.
    QTest::newRow("owner larger, odd differences")
        << QRect(100, 120, 507, 420) << QRect(98, 118, 511, 424) << QPoint(198, 252);
    // 305 - 310 = 150 - 155 = -5: half cut toward zero is -2, where flooring would give -3.
    QTest::newRow("owner narrower and shorter, odd negative differences")
        << QRect(400, 300, 301, 146) << QRect(398, 298, 305, 150) << QPoint(396, 296);
    // 105 - 310 = -205 and 54 - 155 = -101: -102 and -50, where flooring would give -103 and -51.
    QTest::newRow("owner much smaller, box off the screen's edge")
        << QRect(10, 10, 101, 50) << QRect(8, 8, 105, 54) << QPoint(-94, -42);
    // 311 - 310 = 156 - 155 = 1: no shift. Centring the inner size would give 307 - 310 = -3, -1.
    QTest::newRow("owner outer size just above the box's")
        << QRect(400, 300, 307, 152) << QRect(398, 298, 311, 156) << QPoint(398, 298);
    // The platform keeps the frame on the screen, so the owner's inside moves to 2, 2.
    // 404 - 310 = 94 and 304 - 155 = 149: 47 and 74.
    QTest::newRow("owner near the screen's corner") << QRect(0, 0, 400, 300) << QRect(0, 0, 404, 304) << QPoint(47, 74);
}

void TestAboutBox::finalGeometry()
{
    QFETCH(QRect, ownerGeometry);
    QFETCH(QRect, ownerFrame);
    QFETCH(QPoint, boxTopLeft);

    QWidget owner;
    owner.setGeometry(ownerGeometry);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QCOMPARE(owner.frameGeometry(), ownerFrame);

    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);
    // The outer frame, as a user sees it; the box has no frame of its own.
    QCOMPARE(box.frameGeometry(), QRect(boxTopLeft, FinalSize));
}

void TestAboutBox::growsInVisibleSteps()
{
    QWidget owner;
    owner.setGeometry(300, 200, 420, 380);
    GeometryRecorder recorder;
    AboutBox box(&owner);
    box.installEventFilter(&recorder);
    box.show();
    QCOMPARE(box.size(), QSize(0, 0));
    QTRY_COMPARE(box.size(), FinalSize);

    // From the zero size of the showing on, one resize per step, the width twice the height.
    const auto shown = std::find_if(recorder.resized.cbegin(), recorder.resized.cend(),
                                    [](const QRect &at) { return at.size().isNull(); });
    QVERIFY2(shown != recorder.resized.cend(), "the box was never shown at zero size");
    QList<QSize> sizes;
    for (auto at = shown; at != recorder.resized.cend(); ++at)
        sizes << at->size();
    QList<QSize> expected;
    for (int step = 0; step <= 155; step += 5)
        expected << QSize(2 * step, step);
    QCOMPARE(sizes, expected);

    // Every step after the showing is centred on the owner; some, worked out by hand, exactly. The
    // owner's frame is 424 x 384 at 298, 198: 424 - 2 x step is even, 384 - step odd for odd steps.
    QCOMPARE(owner.frameGeometry(), QRect(298, 198, 424, 384));
    for (auto at = shown + 1; at != recorder.resized.cend(); ++at)
        QVERIFY2(centredOn(*at, owner.frameGeometry()), describe(*at, owner.frameGeometry()).constData());
    for (const QRect &step :
         {QRect(505, 387, 10, 5), QRect(480, 375, 60, 30), QRect(435, 352, 150, 75), QRect(355, 312, 310, 155)})
        QVERIFY2(recorder.resized.contains(step), ("no step at " + describe(step, owner.frameGeometry())).constData());

    // Each step gets its own turn of the event loop, so some growing size reaches the screen,
    // and nothing is painted at a size that is not a step.
    const bool sawGrowing = std::any_of(recorder.painted.begin(), recorder.painted.end(), [](const QSize &size) {
        return size.height() > 0 && size.height() < FinalSize.height();
    });
    QVERIFY2(sawGrowing, "no step was painted before the last");
    for (const QSize &size : std::as_const(recorder.painted))
        QVERIFY2(size.width() == 2 * size.height() && size.height() % 5 == 0,
                 qPrintable(u"painted at %1 x %2"_s.arg(size.width()).arg(size.height())));

    // The final box is smaller than the designed one; every text and the picture still fit in it,
    // whatever width the stand-in fonts give them.
    const QRect inside = box.rect().adjusted(1, 1, -1, -1);
    for (QLabel *control : box.findChildren<QLabel *>())
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
}

void TestAboutBox::closingWhileGrowing_data()
{
    QTest::addColumn<bool>("waitForFirstStep");

    QTest::newRow("before growing starts") << false;
    QTest::newRow("half grown") << true;
}

void TestAboutBox::closingWhileGrowing()
{
    QFETCH(bool, waitForFirstStep);

    QWidget owner;
    owner.setGeometry(300, 200, 420, 380);
    auto *first = new AboutBox(&owner);
    first->show();
    if (waitForFirstStep) {
        QTRY_VERIFY(first->height() > 0);
        QVERIFY(first->height() < FinalSize.height());
    }
    first->close();
    delete first;

    // The second box grows for longer than the first would have; a step left running for the first
    // would touch a freed box meanwhile.
    AboutBox second(&owner);
    second.show();
    QTRY_COMPARE(second.size(), FinalSize);
    // The owner's frame is 424 x 384 at 298, 198: 424 - 310 = 114 and 384 - 155 = 229, 57 and 114.
    QCOMPARE(owner.frameGeometry(), QRect(298, 198, 424, 384));
    QCOMPARE(second.pos(), QPoint(355, 312));
}

void TestAboutBox::openingsStartFresh()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow window(dir.filePath(u"tegaru-copy"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *aboutItem = window.findChild<QAction *>(u"AboutM"_s);
    QVERIFY(aboutItem);

    // The second opening comes after the main window has moved. The window's outer width is its 353
    // pixels and the two-pixel frame on each side, 357: 357 - 310 = 47, so the box stands 23 pixels
    // right of the window's corner. Its height depends on the menu font, so the top is only checked
    // to be centred.
    struct Opening
    {
        QPoint position;
        int boxLeft;
    };
    for (const Opening &opening : {Opening{QPoint(120, 80), 143}, Opening{QPoint(413, 207), 436}}) {
        window.move(opening.position);
        QPointer<AboutBox> opened;
        bool reached = false;
        QTimer::singleShot(0, &window, [&] {
            // Whatever fails here, the box must go, or the opening would never return.
            const auto closeBox = qScopeGuard([&] {
                if (opened && opened->isVisible())
                    opened->done(QDialog::Rejected);
            });
            reached = true;
            opened = window.findChild<AboutBox *>();
            QVERIFY(opened);
            AboutBox *box = opened;
            QCOMPARE(box->parentWidget(), &window);
            QCOMPARE(notice(*box)->text(), NoticeText);
            QCOMPARE(linkColour(*box), Yellow);

            QTRY_COMPARE(box->size(), FinalSize);
            // The main window takes no input while the box is up.
            QCOMPARE(QApplication::activeModalWidget(), box);
            QCOMPARE(window.frameGeometry().topLeft(), opening.position);
            QCOMPARE(box->pos().x(), opening.boxLeft);
            QVERIFY2(centredOn(box->frameGeometry(), window.frameGeometry()),
                     describe(box->frameGeometry(), window.frameGeometry()).constData());

            // Left hidden and white, so that the next opening shows whether it starts over.
            hover(homePageLink(*box));
            QCOMPARE(linkColour(*box), White);
            QTRY_COMPARE_WITH_TIMEOUT(notice(*box)->text(), QString(), BlinkTimeoutMs);
            QTest::mouseClick(box, Qt::LeftButton, {}, bareBackground(*box));
            QVERIFY(!box->isVisible());
        });
        // As the menu item does: the box is made, shown and destroyed within.
        aboutItem->trigger();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(reached);
        QVERIFY2(opened.isNull(), "the closed box was not destroyed");
        QVERIFY(window.isVisible());
    }
}

void TestAboutBox::looks()
{
    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);

    // Above the stay-on-top main window, and without a title bar.
    QVERIFY(box.windowFlags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));

    const QImage shot = box.grab().toImage();
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(box.width() - 1, box.height() - 1), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(bareBackground(box)), Navy);

    // The icon's transparent corner shows the navy ground; its first red stroke is drawn.
    const QLabel *pictureLabel = part<QLabel>(box, "Image1");
    const QPoint picture = pictureLabel->pos();
    QCOMPARE(pictureLabel->size(), QSize(32, 32));
    QCOMPARE(shot.pixelColor(picture), Navy);
    QCOMPARE(shot.pixelColor(picture + QPoint(3, 1)), QColor(255, 0, 0));
}

void TestAboutBox::licenceGoesWithTheCopyright()
{
    QFile licenceFile(QStringLiteral(TEGARU_TEST_DATA "/../../LICENSE"));
    QVERIFY2(licenceFile.open(QIODevice::ReadOnly), qPrintable(licenceFile.fileName()));
    const QStringList licence = QString::fromUtf8(licenceFile.readAll()).split(u'\n');
    // "MIT License", a blank line, then the copyright line.
    const QString title = licence.value(0);
    const QString licenceCopyright = licence.value(2);
    const QString licenceSuffix = u" License"_s;
    QVERIFY2(title.endsWith(licenceSuffix), qPrintable(title));
    const QString licenceName = title.chopped(licenceSuffix.size());

    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);
    // As the modal box is; Qt shows tooltips only in the active window.
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    const auto hideTip = qScopeGuard([] { QToolTip::hideText(); });

    // The line shown names the year and the holder that LICENSE names.
    QLabel *copyright = part<QLabel>(box, "Copyright");
    const QString shownMark = u"(C) "_s;
    QVERIFY2(copyright->text().startsWith(shownMark), qPrintable(copyright->text()));
    const QString yearAndHolder = copyright->text().mid(shownMark.size());
    QVERIFY2(licenceCopyright.startsWith(u"Copyright (c) "_s + yearAndHolder + u' '),
             qPrintable(licenceCopyright + u" / "_s + copyright->text()));

    // The designed layout has no room for the licence's name: a screen reader says it with the line,
    // and the pointer resting on the line shows it, although the box keeps mouse events to itself.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(copyright);
    QVERIFY(accessible);
    QVERIFY2(accessible->text(QAccessible::Description).contains(licenceName),
             qPrintable(accessible->text(QAccessible::Description)));
    // Only a movement from the window system wakes tooltips up.
    QTest::mouseMove(copyright);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(licenceName), qPrintable(QToolTip::text()));
    QVERIFY(box.isVisible());
}

void TestAboutBox::noticeBlinks()
{
    QWidget owner;
    AboutBox box(&owner);
    // Counted from the construction, not from the showing.
    const QTimer *blinkTimer = part<QTimer>(box, "LablelTimer");
    QVERIFY(blinkTimer->isActive());
    QCOMPARE(blinkTimer->interval(), 1500);
    QCOMPARE(notice(box)->text(), NoticeText);
    box.show();

    QTRY_COMPARE_WITH_TIMEOUT(notice(box)->text(), QString(), BlinkTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(notice(box)->text(), NoticeText, BlinkTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(notice(box)->text(), QString(), BlinkTimeoutMs);
    QVERIFY(box.isVisible());
}

void TestAboutBox::homePageOpensAndStaysOpen()
{
    UrlRecorder recorder;
    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);
    QCOMPARE(homePageLink(box)->text(), HomePage);

    QTest::mouseClick(homePageLink(box), Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls.first().toString(), HomePage);
    QVERIFY(box.isVisible());

    // A second click opens it again; the notice goes on blinking meanwhile.
    QTest::mouseClick(homePageLink(box), Qt::LeftButton);
    QCOMPARE(recorder.urls.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(notice(box)->text(), QString(), BlinkTimeoutMs);
    QVERIFY(box.isVisible());

    // Only the left button clicks.
    QTest::mouseClick(homePageLink(box), Qt::RightButton);
    QCOMPARE(recorder.urls.size(), 2);
}

void TestAboutBox::clickElsewhereCloses_data()
{
    QTest::addColumn<QString>("control"); // empty for the bare background

    QTest::newRow("version") << u"Ver"_s;
    QTest::newRow("product name") << u"AppName"_s;
    QTest::newRow("copyright") << u"Copyright"_s;
    QTest::newRow("release") << u"Release"_s;
    QTest::newRow("e-mail address, no link") << u"Mail"_s;
    QTest::newRow("picture") << u"Image1"_s;
    QTest::newRow("notice") << u"Info"_s;
    QTest::newRow("bare background") << QString();
}

void TestAboutBox::clickElsewhereCloses()
{
    QFETCH(QString, control);

    UrlRecorder recorder;
    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);

    QWidget *target = &box;
    QPoint at;
    if (control.isEmpty()) {
        at = bareBackground(box);
        QCOMPARE(box.childAt(at), nullptr);
    } else {
        target = box.findChild<QLabel *>(control);
        QVERIFY(target);
    }

    QTest::mouseClick(target, Qt::RightButton, {}, at);
    QVERIFY2(box.isVisible(), "closed by the right button");
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QVERIFY(!box.isVisible());
    QVERIFY(recorder.urls.isEmpty());
}

void TestAboutBox::keysDoNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    QTest::newRow("Escape") << Qt::Key_Escape << Qt::KeyboardModifiers();
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    // Only Alt+F4 closes a window.
    QTest::newRow("F4") << Qt::Key_F4 << Qt::KeyboardModifiers();
    QTest::newRow("Ctrl+F4") << Qt::Key_F4 << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void TestAboutBox::keysDoNothing()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);

    QTest::keyClick(&box, key, modifiers);
    QVERIFY(box.isVisible());

    // Whatever keeps the keys out must not keep a click from closing the box.
    QTest::mouseClick(&box, Qt::LeftButton, {}, bareBackground(box));
    QVERIFY(!box.isVisible());
}

void TestAboutBox::altF4Closes_data()
{
    QTest::addColumn<bool>("grown");
    QTest::newRow("open") << true;
    QTest::newRow("while growing") << false;
}

void TestAboutBox::altF4Closes()
{
    QFETCH(bool, grown);
    // Without a window manager the key reaches the box itself, which must close as the window
    // system's own Alt+F4 would close it: the modal loop ends and the main window goes on.
    UrlRecorder recorder;
    QWidget owner;
    AboutBox box(&owner);
    bool shown = false;
    QTimer::singleShot(0, &box, [&] {
        shown = box.isVisible();
        if (grown)
            QTRY_COMPARE(box.size(), FinalSize);
        QTest::keyClick(&box, Qt::Key_F4, Qt::AltModifier);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &box, &QDialog::reject);
    watchdog.start(10000);
    box.exec();
    QVERIFY(watchdog.isActive());
    QVERIFY(shown);
    QVERIFY(!box.isVisible());
    QVERIFY(recorder.urls.isEmpty());
}

void TestAboutBox::linkColourFollowsPointer_data()
{
    QTest::addColumn<QString>("control"); // empty for the box itself
    QTest::addColumn<QPoint>("at");       // in the control; null for its centre
    QTest::addColumn<QColor>("colour");

    QTest::newRow("bare background") << QString() << QPoint(300, 145) << Yellow;
    QTest::newRow("the link again") << u"HP"_s << QPoint() << White;
    QTest::newRow("another label") << u"Mail"_s << QPoint() << White;
    QTest::newRow("the notice") << u"Info"_s << QPoint() << White;
    QTest::newRow("the picture") << u"Image1"_s << QPoint() << White;
    // The border is the window's edge, not its background.
    QTest::newRow("the border line") << QString() << QPoint(0, 140) << White;
}

void TestAboutBox::linkColourFollowsPointer()
{
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);

    QWidget owner;
    AboutBox box(&owner);
    box.show();
    QTRY_COMPARE(box.size(), FinalSize);
    QCOMPARE(linkColour(box), Yellow);

    hover(homePageLink(box));
    QCOMPARE(linkColour(box), White);

    QWidget *target = control.isEmpty() ? &box : box.findChild<QWidget *>(control);
    QVERIFY(target);
    if (target == &box)
        QCOMPARE(box.childAt(at), nullptr);
    hover(target, at);
    QCOMPARE(linkColour(box), colour);
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
