#include "AboutBox.h"
#include "Looks.h"
#include "MainWindow.h"
#include "NamedChild.h"
#include "QtTranslations.h"
#include "RecordedBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Face)

// Everything here is judged from the pixels that the styles draw, so the same checks run at 96 dpi and,
// as a second test run with QT_FONT_DPI=144, at 144 dpi.

namespace {

// WCAG 2, written out here rather than taken from the program, which is under test.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour as far as smoothing lets a stroke show it: thin strokes cover no whole pixel.
bool looksLike(const QColor &ink, const QColor &colour)
{
    constexpr int Smoothing = 24;
    return std::abs(ink.red() - colour.red()) <= Smoothing && std::abs(ink.green() - colour.green()) <= Smoothing
        && std::abs(ink.blue() - colour.blue()) <= Smoothing;
}

bool isLight(const QPalette &palette)
{
    return luminance(palette.color(QPalette::Window)) > luminance(palette.color(QPalette::WindowText));
}

// The 21 colours of a palette in the order of QPalette::ColorRole, as qt6ct keeps a colour scheme.
using Scheme = std::array<const char *, 21>;

// clang-format off
// Qt's gtk3 platform theme under GTK_THEME=Adwaita:dark, as Qt 6.4 reports it.
constexpr Scheme GtkAdwaitaDark = {
    "#f0f0f0", "#323232", "#4b4b4b", "#2a2a2a", "#212121", "#262626", "#f0f0f0", "#4b4b4b", "#f0f0f0", "#242424",
    "#323232", "#191919", "#308cc6", "#f0f0f0", "#308cc6", "#ff00ff", "#2b2b2b", "#000000", "#ffffdc", "#000000",
    "#f0f0f0"};
// qt6ct's own dark scheme, darker.conf.
constexpr Scheme Qt6ctDarker = {
    "#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff", "#ffffff", "#ffffff", "#3d3d3d",
    "#222020", "#e7e4e0", "#12608a", "#f9f9f9", "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff",
    "#80ffffff"};
// clang-format on

QPalette paletteOf(const Scheme &scheme)
{
    QPalette palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        palette.setColor(QPalette::ColorRole(role), QColor::fromString(QLatin1String(scheme[role])));
    return palette;
}

// A desktop as a user may have it: a style, and its own palette unless a scheme replaces it.
struct Desktop
{
    const char *name;
    const char *style;
    const Scheme *scheme;
};

// clang-format off
const Desktop Desktops[] = {
    {"Fusion",                  "Fusion",       nullptr},
    {"Fusion, GTK Adwaita:dark", "Fusion",      &GtkAdwaitaDark},
    {"Fusion, qt6ct darker",    "Fusion",       &Qt6ctDarker},
    {"Adwaita",                 "Adwaita",      nullptr},
    {"Adwaita-Dark",            "Adwaita-Dark", nullptr},
    {"Windows",                 "Windows",      nullptr},
};
// clang-format on

void addDesktopColumn()
{
    QTest::addColumn<QString>("desktop");
}

const Desktop *desktopNamed(const QString &name)
{
    for (const Desktop &desktop : Desktops) {
        if (name == QLatin1String(desktop.name))
            return &desktop;
    }
    return nullptr;
}

// Makes the desktop's style and palette the application's; false when its style is not installed.
bool useDesktop(const Desktop &desktop)
{
    QStyle *style = QStyleFactory::create(QLatin1String(desktop.style));
    if (!style)
        return false;
    QApplication::setStyle(style);
    QApplication::setPalette(desktop.scheme ? paletteOf(*desktop.scheme) : style->standardPalette());
    return true;
}

#define USE_DESKTOP(name)                                                                                              \
    do {                                                                                                               \
        const Desktop *desktop_ = desktopNamed(name);                                                                  \
        QVERIFY(desktop_);                                                                                             \
        if (!useDesktop(*desktop_))                                                                                    \
            QSKIP("the style is not installed (scripts/install-deps installs it)");                                    \
    } while (false)

// Every pixel of two images of equal size, by position.
template<typename Visit>
void forEachPixel(const QImage &first, const QImage &second, Visit visit)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            visit(x, y, QColor(a.pixel(x, y)), QColor(b.pixel(x, y)));
    }
}

// Renders, as GRAB does, once as it is and once with CONTROL's text colours made transparent; what
// differs is the text's ink, with the background that the ink hides in the second picture.
template<typename Grab>
std::pair<QImage, QImage> withAndWithoutText(QWidget *control, Grab grab)
{
    const QImage drawn = grab().toImage();
    const QPalette own = control->palette();
    QPalette hidden = own;
    // Not WindowText on a button: the default frame is drawn in it, and is no text.
    const bool button = qobject_cast<QAbstractButton *>(control);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        if (!(button && role == QPalette::WindowText))
            hidden.setColor(role, Qt::transparent);
    }
    control->setPalette(hidden);
    const QImage bare = grab().toImage();
    control->setPalette(own);
    return {drawn, bare};
}

struct Ink
{
    double contrast = 0;
    QColor colour;
    QColor background;
};

// The text's colour and its contrast, taken where the ink stands out most from the background beside
// it: the full strokes, not their smoothed edges.
Ink measureInk(QWidget *canvas, QWidget *control, const QRect &area)
{
    const QRect region(control->mapTo(canvas, area.topLeft()), area.size());
    const auto [drawn, bare] = withAndWithoutText(control, [&] { return canvas->grab(region); });
    Ink ink;
    forEachPixel(drawn, bare, [&](int, int, const QColor &with, const QColor &without) {
        const double ratio = contrast(with, without);
        if (ratio > ink.contrast)
            ink = {ratio, with, without};
    });
    return ink;
}

// Left, top, width and height of the ink of an edit's text, in device pixels.
QRect inkBounds(QLineEdit *edit)
{
    const auto [drawn, bare] = withAndWithoutText(edit, [&] { return edit->grab(); });
    QRect bounds;
    forEachPixel(drawn, bare, [&](int x, int y, const QColor &with, const QColor &without) {
        if (with != without)
            bounds |= QRect(x, y, 1, 1);
    });
    return bounds;
}

// The contrasts against the face of the pixels on the outermost ring of a picture, from the weakest up.
QList<double> ringContrasts(const QImage &image, const QColor &face)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QList<double> ring;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            if (x == 0 || y == 0 || x == pixels.width() - 1 || y == pixels.height() - 1)
                ring << contrast(QColor(pixels.pixel(x, y)), face);
        }
    }
    std::sort(ring.begin(), ring.end());
    return ring;
}

// The same of a control as the window shows it, against the window's face.
QList<double> ringContrasts(QWidget *window, QWidget *control)
{
    const QImage image = window->grab(QRect(control->mapTo(window, QPoint()), control->size())).toImage();
    return ringContrasts(image, window->palette().color(QPalette::Window));
}

// The share of the pixels on the outermost ring of a control that stand out from the window's face
// at 3 : 1, what WCAG asks of a control's boundary.
double frameWeight(QWidget *window, QWidget *control)
{
    const QList<double> ring = ringContrasts(window, control);
    return double(std::count_if(ring.cbegin(), ring.cend(), [](double ratio) { return ratio >= 3.0; }))
        / double(ring.size());
}

// Runs CHECK while CONTROL is drawn as the style draws it, without the line that the window adds
// around an input in a dark palette.
template<typename Check>
void withoutInputFrame(QWidget *control, Check check)
{
    QObject *frame = control->findChild<QObject *>(u"inputFrame"_s, Qt::FindDirectChildrenOnly);
    QVERIFY(frame);
    control->removeEventFilter(frame);
    control->update();
    check();
    control->installEventFilter(frame);
    control->update();
}

// What the window shows of AREA once the style's animations (Adwaita fades a focus frame in and out)
// have come to rest: two pictures in a row alike.
#define SETTLED_GRAB(image, window, area)                                                                              \
    QImage image = (window)->grab(area).toImage();                                                                     \
    QTRY_VERIFY([&] {                                                                                                  \
        const QImage again = (window)->grab(area).toImage();                                                           \
        return std::exchange(image, again) == again;                                                                   \
    }())

// An input as the window draws it and as the style draws it without our line, each once it has come to
// rest, and what nine pixels in ten of the window's frame reach against the window (the corners may be
// rounded off).
struct InputFrame
{
    QImage drawn;
    QImage styled;
    double frame = 0;
};

void measureInputFrame(QWidget *window, QWidget *control, InputFrame *measured)
{
    const QRect area(control->mapTo(window, QPoint()), control->size());
    SETTLED_GRAB(drawn, window, area);
    const QList<double> ring = ringContrasts(window, control);
    withoutInputFrame(control, [&] {
        SETTLED_GRAB(bare, window, area);
        measured->styled = bare;
    });
    const QList<double> styledRing = ringContrasts(measured->styled, window->palette().color(QPalette::Window));
    measured->drawn = drawn;
    measured->frame = ring.at(ring.size() / 10);
    qInfo("frame %.2f : 1 against the window (as the style draws it %.2f : 1)", measured->frame,
          styledRing.at(styledRing.size() / 10));
}

QByteArray describe(const Ink &ink)
{
    return QStringLiteral("%1 : 1, ink %2 on %3")
        .arg(ink.contrast, 0, 'f', 2)
        .arg(ink.colour.name(), ink.background.name())
        .toLatin1();
}

enum class Part { Client, MenuBar, AboutBox };

// Every text of the window that is drawn in a colour of its own, and the plain ones beside them.
struct ColouredText
{
    const char *name;
    Part part;
    QRgb designed; // 0: the palette's own text colour
};

// The 15 inputs.
const char *const Inputs[] = {"NameE", "Name2E", "NameRE", "NameR2E", "NameREE", "NameRE2E", "ANE",   "ANE2",
                              "AddCB", "AddE",   "Add2E",  "TelE",    "FaxE",    "MailE",    "Mail2E"};

constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Yellow = qRgb(255, 255, 0);

// clang-format off
const ColouredText ColouredTexts[] = {
    {"NameBitBtn",   Part::Client,   Blue},
    {"NameRBitBtn",  Part::Client,   Blue},
    {"NameREBitBtn", Part::Client,   Blue},
    {"AddNoBitBtn",  Part::Client,   Blue},
    {"AddBitBtn",    Part::Client,   Blue},
    {"TelBitBtn",    Part::Client,   Blue},
    {"FAXBitBtn",    Part::Client,   Blue},
    {"EMailBitBtn",  Part::Client,   Blue},
    {"EMail2BitBtn", Part::Client,   Blue},
    {"Label2",       Part::Client,   Red},
    {"Label3",       Part::Client,   Red},
    {"SaveBtn",      Part::Client,   Red},
    {"CloseBitBtn",  Part::Client,   0},
    {"Label1",       Part::Client,   0},
    {"SaveM",        Part::MenuBar,  0},
    {"AboutM",       Part::MenuBar,  0},
    {"CloseM",       Part::MenuBar,  0},
    {"Ver",          Part::AboutBox, Red},
    {"AppName",      Part::AboutBox, Red},
    {"Copyright",    Part::AboutBox, Silver},
    {"Release",      Part::AboutBox, Silver},
    {"Mail",         Part::AboutBox, Yellow},
    {"HP",           Part::AboutBox, Yellow},
    {"Info",         Part::AboutBox, Yellow},
};
// clang-format on

} // namespace

class TestLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void contrastRatio_data();
    void contrastRatio();

    void readableText_data();
    void readableText();
    void coloursFollowThemeSwitch_data();
    void coloursFollowThemeSwitch();

    void wholeTextInInputs_data();
    void wholeTextInInputs();

    void prefectureListScrolls_data();
    void prefectureListScrolls();

    void defaultFrameFollowsClick_data();
    void defaultFrameFollowsClick();

    void inputFramesStandOut_data();
    void inputFramesStandOut();
    void inputFrameFollowsThemeSwitch();
    void focusedInputs_data();
    void focusedInputs();

    void qtTextsInJapanese();

    void designedFaces_data();
    void designedFaces();

private:
    std::unique_ptr<MainWindow> start();
    Ink measure(MainWindow &window, const ColouredText &text);

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<ShownBox> m_boxes;
    QString m_startStyleName;
};

void TestLooks::initTestCase()
{
    m_startStyleName = QApplication::style()->name();
}

void TestLooks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    recordMessageBoxes(&m_boxes);
}

void TestLooks::cleanup()
{
    MessageBoxes::setRecorder({});
    QApplication::setStyle(QStyleFactory::create(m_startStyleName));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

std::unique_ptr<MainWindow> TestLooks::start()
{
    auto window = std::make_unique<MainWindow>(m_dir->filePath(u"tegaru-copy"_s));
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window was not shown");
    return window;
}

Ink TestLooks::measure(MainWindow &window, const ColouredText &text)
{
    const QString name = QLatin1String(text.name);
    switch (text.part) {
    case Part::Client: {
        QWidget *control = window.centralWidget()->findChild<QWidget *>(name);
        return control ? measureInk(&window, control, control->rect()) : Ink();
    }
    case Part::MenuBar: {
        QAction *item = window.findChild<QAction *>(name);
        auto *menuBar = namedChild<QMenuBar>(window, "MainM");
        return item ? measureInk(&window, menuBar, menuBar->actionGeometry(item)) : Ink();
    }
    case Part::AboutBox: {
        AboutBox box(&window);
        auto *label = box.findChild<QLabel *>(name);
        return label ? measureInk(&box, label, label->rect()) : Ink();
    }
    }
    return Ink();
}

void TestLooks::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("expected");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 3.998;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.592;
    QTest::newRow("red on navy") << QColor(Qt::red) << QColor(0, 0, 128) << 4.004;
}

void TestLooks::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, expected);
    QVERIFY2(std::abs(::contrastRatio(a, b) - expected) < 0.005, QByteArray::number(::contrastRatio(a, b)));
    QVERIFY2(std::abs(contrast(a, b) - expected) < 0.005, "the test's own measure is wrong");
}

void TestLooks::readableText_data()
{
    addDesktopColumn();
    QTest::addColumn<int>("text");
    for (const Desktop &desktop : Desktops) {
        for (size_t i = 0; i < std::size(ColouredTexts); ++i)
            QTest::addRow("%s: %s", desktop.name, ColouredTexts[i].name) << QString::fromLatin1(desktop.name) << int(i);
    }
}

void TestLooks::readableText()
{
    QFETCH(QString, desktop);
    QFETCH(int, text);
    USE_DESKTOP(desktop);
    const ColouredText &coloured = ColouredTexts[text];
    const std::unique_ptr<MainWindow> window = start();
    const Ink ink = measure(*window, coloured);
    QVERIFY2(ink.contrast > 1, "no text found");
    qInfo("%s", describe(ink).constData());

    // The About box is navy in every palette; the main window keeps its designed colours in a light one.
    const QColor designed = coloured.designed ? QColor(coloured.designed) : QColor();
    const bool keepsDesigned =
        designed.isValid() && (coloured.part == Part::AboutBox || isLight(QApplication::palette()));
    if (keepsDesigned) {
        QVERIFY2(looksLike(ink.colour, designed), describe(ink));
        // Pure red stands below 4.5 : 1 on any light grey and on navy; the colours stay as designed all the same.
        if (contrast(designed, ink.background) < ReadableContrast)
            QEXPECT_FAIL("", "the designed colour itself stands below 4.5 : 1 here", Continue);
    }
    QVERIFY2(ink.contrast >= ReadableContrast, describe(ink));
}

void TestLooks::coloursFollowThemeSwitch_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("designed");
    QTest::newRow("blue caption") << u"NameBitBtn"_s << QColor(Blue);
    QTest::newRow("red label") << u"Label2"_s << QColor(Red);
    QTest::newRow("red caption of the default button") << u"SaveBtn"_s << QColor(Red);
}

void TestLooks::coloursFollowThemeSwitch()
{
    QFETCH(QString, control);
    QFETCH(QColor, designed);
    USE_DESKTOP(u"Fusion"_s);
    const std::unique_ptr<MainWindow> window = start();
    QWidget *widget = window->centralWidget()->findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(looksLike(measureInk(window.get(), widget, widget->rect()).colour, designed));

    // The desktop turns dark while the program runs, and light again.
    // The windows hear of a new palette through the event loop.
    const QPalette dark = paletteOf(GtkAdwaitaDark);
    QApplication::setPalette(dark);
    QTRY_COMPARE(widget->palette().color(QPalette::Window), dark.color(QPalette::Window));
    const Ink ink = measureInk(window.get(), widget, widget->rect());
    QVERIFY2(ink.contrast >= ReadableContrast, describe(ink));
    QVERIFY2(std::abs(ink.colour.hue() - designed.hue()) <= 2, describe(ink));

    const QPalette light = QApplication::style()->standardPalette();
    QApplication::setPalette(light);
    QTRY_COMPARE(widget->palette().color(QPalette::Window), light.color(QPalette::Window));
    QVERIFY(looksLike(measureInk(window.get(), widget, widget->rect()).colour, designed));
}

void TestLooks::wholeTextInInputs_data()
{
    addDesktopColumn();
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    for (const Desktop &desktop : Desktops) {
        const auto row = [&](const char *what, const QString &input, const QString &text) {
            QTest::addRow("%s: %s", desktop.name, what) << QString::fromLatin1(desktop.name) << input << text;
        };
        row("kanji reach the top", u"AddE"_s, u"千代田区1-1"_s);
        row("descenders", u"MailE"_s, u"hanako@example.jp"_s);
        row("three digits in the narrowest", u"ANE"_s, u"100"_s);
        row("four digits", u"ANE2"_s, u"0005"_s);
    }
}

void TestLooks::wholeTextInInputs()
{
    QFETCH(QString, desktop);
    QFETCH(QString, input);
    QFETCH(QString, text);
    USE_DESKTOP(desktop);
    const std::unique_ptr<MainWindow> window = start();
    auto *edit = window->centralWidget()->findChild<QLineEdit *>(input);
    QVERIFY(edit);
    edit->setText(text);
    edit->setCursorPosition(0);
    const QRect designed = edit->geometry();
    const QRect shown = inkBounds(edit);

    // The same edit with room to spare draws the whole text. Growing it by an even number of pixels
    // moves the text by whole pixels at 1.5 device pixels a pixel too, so its edges stay alike.
    edit->setGeometry(designed.adjusted(0, 0, 200, 40));
    const QRect whole = inkBounds(edit);
    edit->setGeometry(designed);

    QVERIFY(!whole.isEmpty());
    QCOMPARE(shown.size(), whole.size());
}

void TestLooks::prefectureListScrolls_data()
{
    addDesktopColumn();
    QTest::addColumn<int>("current");
    for (const Desktop &desktop : Desktops) {
        const auto row = [&](const char *what, int current) {
            QTest::addRow("%s: %s", desktop.name, what) << QString::fromLatin1(desktop.name) << current;
        };
        row("none chosen", -1);
        row("first", 0);
        row("東京都", 12);
        row("last", 46);
    }
}

void TestLooks::prefectureListScrolls()
{
    QFETCH(QString, desktop);
    QFETCH(int, current);
    USE_DESKTOP(desktop);
    const std::unique_ptr<MainWindow> window = start();
    QComboBox *list = namedChild<QComboBox>(*window, "AddCB");
    list->setCurrentIndex(current);
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());

    const QRect shown = view->viewport()->rect();
    int wholeRows = 0;
    for (int row = 0; row < list->count(); ++row) {
        if (shown.contains(view->visualRect(list->model()->index(row, 0))))
            ++wholeRows;
    }
    QCOMPARE(wholeRows, 10);
    QVERIFY(view->verticalScrollBar()->isVisible());
    if (current >= 0)
        QVERIFY(shown.contains(view->visualRect(list->model()->index(current, 0))));
    QVERIFY(view->window()->screen()->geometry().contains(view->window()->geometry()));
    list->hidePopup();
    QTRY_VERIFY(!view->isVisible());
}

void TestLooks::defaultFrameFollowsClick_data()
{
    addDesktopColumn();
    for (const Desktop &desktop : Desktops)
        QTest::newRow(desktop.name) << QString::fromLatin1(desktop.name);
}

void TestLooks::defaultFrameFollowsClick()
{
    QFETCH(QString, desktop);
    USE_DESKTOP(desktop);
    const std::unique_ptr<MainWindow> window = start();
    namedChild<QLineEdit>(*window, "NameE")->setFocus();
    QTRY_VERIFY(namedChild<QLineEdit>(*window, "NameE")->hasFocus());
    const auto framed = [&](QPushButton *button) { return frameWeight(window.get(), button) >= 0.9; };
    QVERIFY(namedChild<QPushButton>(*window, "SaveBtn")->isDefault());
    QVERIFY(framed(namedChild<QPushButton>(*window, "SaveBtn")));
    QVERIFY(!framed(namedChild<QPushButton>(*window, "NameBitBtn")));

    QTest::mouseClick(namedChild<QPushButton>(*window, "NameBitBtn"), Qt::LeftButton);
    QTRY_VERIFY(namedChild<QPushButton>(*window, "NameBitBtn")->hasFocus());
    QVERIFY(namedChild<QPushButton>(*window, "NameBitBtn")->isDefault());
    QVERIFY(!namedChild<QPushButton>(*window, "SaveBtn")->isDefault());
    QVERIFY(framed(namedChild<QPushButton>(*window, "NameBitBtn")));
    QVERIFY(!framed(namedChild<QPushButton>(*window, "SaveBtn")));

    // Clicking 保存 itself keeps the frame on it; back in an input it stays there.
    QTest::mouseClick(namedChild<QPushButton>(*window, "SaveBtn"), Qt::LeftButton);
    QTRY_VERIFY(namedChild<QPushButton>(*window, "SaveBtn")->hasFocus());
    QVERIFY(!namedChild<QPushButton>(*window, "NameBitBtn")->isDefault());
    QVERIFY(framed(namedChild<QPushButton>(*window, "SaveBtn")));
    QVERIFY(!framed(namedChild<QPushButton>(*window, "NameBitBtn")));
    namedChild<QLineEdit>(*window, "AddE")->setFocus();
    QTRY_VERIFY(namedChild<QLineEdit>(*window, "AddE")->hasFocus());
    QVERIFY(framed(namedChild<QPushButton>(*window, "SaveBtn")));
}

void TestLooks::inputFramesStandOut_data()
{
    addDesktopColumn();
    QTest::addColumn<QString>("input");
    for (const Desktop &desktop : Desktops) {
        for (const char *input : Inputs)
            QTest::addRow("%s: %s", desktop.name, input)
                << QString::fromLatin1(desktop.name) << QString::fromLatin1(input);
    }
}

void TestLooks::inputFramesStandOut()
{
    QFETCH(QString, desktop);
    QFETCH(QString, input);
    USE_DESKTOP(desktop);
    const std::unique_ptr<MainWindow> window = start();
    // The focus elsewhere: the focused input shows it with a frame of the style's own.
    QWidget *elsewhere = namedChild<QWidget>(*window, input == u"Mail2E" ? "NameE" : "Mail2E");
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QWidget *control = window->centralWidget()->findChild<QWidget *>(input);
    QVERIFY(control);

    InputFrame measured;
    measureInputFrame(window.get(), control, &measured);
    if (QTest::currentTestFailed())
        return;
    if (isLight(QApplication::palette()))
        QCOMPARE(measured.drawn, measured.styled);
    else
        QVERIFY2(measured.frame >= FrameContrast, QByteArray::number(measured.frame, 'f', 2));
}

void TestLooks::inputFrameFollowsThemeSwitch()
{
    USE_DESKTOP(u"Fusion"_s);
    const std::unique_ptr<MainWindow> window = start();
    QWidget *control = namedChild<QWidget>(*window, "AddE");
    const auto frame = [&] {
        const QList<double> ring = ringContrasts(window.get(), control);
        return ring.at(ring.size() / 10);
    };
    const double light = frame();
    QVERIFY(light < FrameContrast);

    // The desktop turns dark while the program runs, and light again.
    const QPalette dark = paletteOf(GtkAdwaitaDark);
    QApplication::setPalette(dark);
    QTRY_COMPARE(control->palette().color(QPalette::Window), dark.color(QPalette::Window));
    QTRY_VERIFY2(frame() >= FrameContrast, QByteArray::number(frame(), 'f', 2));

    QApplication::setPalette(QApplication::style()->standardPalette());
    QTRY_COMPARE(control->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    QTRY_COMPARE(frame(), light);
}

void TestLooks::focusedInputs_data()
{
    addDesktopColumn();
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("byKeyboard");
    for (const Desktop &desktop : Desktops) {
        const auto row = [&](const char *input, bool byKeyboard) {
            QTest::addRow("%s: %s by %s", desktop.name, input, byKeyboard ? "Tab" : "mouse")
                << QString::fromLatin1(desktop.name) << QString::fromLatin1(input) << byKeyboard;
        };
        row("ANE2", true);
        row("ANE2", false);
        row("AddCB", true);
        row("AddCB", false);
    }
}

void TestLooks::focusedInputs()
{
    QFETCH(QString, desktop);
    QFETCH(QString, input);
    QFETCH(bool, byKeyboard);
    USE_DESKTOP(desktop);
    const std::unique_ptr<MainWindow> window = start();
    QWidget *control = window->centralWidget()->findChild<QWidget *>(input);
    QVERIFY(control);
    // A read-only edit hides its caret, whose blinking would tell the pictures apart.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(true);
    if (byKeyboard) {
        QWidget *before = namedChild<QWidget>(*window, input == u"AddCB" ? "ANE2" : "ANE");
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        QTest::keyClick(before, Qt::Key_Tab);
    } else {
        control->setFocus(Qt::MouseFocusReason);
    }
    QTRY_VERIFY(control->hasFocus());

    InputFrame measured;
    measureInputFrame(window.get(), control, &measured);
    if (QTest::currentTestFailed())
        return;
    const QImage &drawn = measured.drawn;
    if (isLight(QApplication::palette())) {
        QCOMPARE(drawn, measured.styled);
        return;
    }
    QVERIFY2(measured.frame >= FrameContrast, QByteArray::number(measured.frame, 'f', 2));
    // An edit shows its focus always, another control once the focus moved by keyboard: then the
    // line takes the highlight's hue. A list clicked on shows no focus, and keeps the grey line.
    const QColor edge(drawn.pixel(drawn.width() / 2, 0));
    const QColor highlight = window->palette().color(QPalette::Highlight);
    const bool inHighlight = edge.hslSaturation() > 0 && std::abs(edge.hslHue() - highlight.hslHue()) <= 2;
    const bool styleShowsFocus = qobject_cast<QLineEdit *>(control) || byKeyboard;
    QVERIFY2(inHighlight == styleShowsFocus, qPrintable(edge.name()));
}

void TestLooks::qtTextsInJapanese()
{
    // The window is Japanese whatever the desktop's language; ctest runs under C.UTF-8.
    QVERIFY2(installQtTranslations(), "Qt's Japanese catalogue is missing (Debian: qt6-translations-l10n)");
    QLineEdit edit;
    edit.setText(u"山田"_s);
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *item : menu->actions()) {
        if (!item->isSeparator())
            texts << item->text().section(u'\t', 0, 0).section(u'(', 0, 0).remove(u'&');
    }
    for (const QString &expected :
         {u"元に戻す"_s, u"やり直す"_s, u"切り取り"_s, u"コピー"_s, u"貼り付け"_s, u"削除"_s, u"すべてを選択"_s}) {
        QVERIFY2(texts.contains(expected), qPrintable(texts.join(u", ")));
    }
}

void TestLooks::designedFaces_data()
{
    QTest::addColumn<Face>("face");
    QTest::addColumn<QString>("sample");
    QTest::newRow("window: ＭＳ Ｐゴシック") << Face::Window << u"山田やまだヤマダ123"_s;
    QTest::newRow("rounded: HG丸ｺﾞｼｯｸM-PRO") << Face::Rounded << u"なまえ"_s;
    QTest::newRow("serif: Times New Roman") << Face::Serif << u"Ver 1.0"_s;
}

void TestLooks::designedFaces()
{
    QFETCH(Face, face);
    QFETCH(QString, sample);

    // Each designed face is used where it is installed, else one of its look-alikes, which must be
    // installed here and draw every character of its texts (scripts/install-deps installs them).
    installFontSubstitutes();
    const QFont font = designedFont(face);
    const QString family = QFontInfo(font).family();
    const QStringList acceptable = QStringList{font.family()} + QFont::substitutes(font.family());
    QVERIFY2(acceptable.contains(family, Qt::CaseInsensitive),
             qPrintable(u"%1 is drawn in %2, none of %3"_s.arg(font.family(), family, acceptable.join(u", "))));
    const QFontMetrics metrics(font);
    for (const QChar c : sample)
        QVERIFY2(metrics.inFont(c), qPrintable(u"%1 has no %2"_s.arg(family, c)));
}

QTEST_MAIN(TestLooks)
#include "tst_looks.moc"
