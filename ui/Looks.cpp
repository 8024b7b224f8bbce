#include "Looks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStringList>
#include <QVariant>

#include <cmath>

namespace {

struct FaceInfo
{
    Face face;
    const char *designed;
    std::initializer_list<const char *> substitutes;
};

// clang-format off
const FaceInfo Faces[] = {
    {Face::Window,  "ＭＳ Ｐゴシック",  {"IPAPGothic", "IPA Pゴシック", "IPAGothic"}},
    {Face::Rounded, "HG丸ｺﾞｼｯｸM-PRO",  {"MotoyaLMaru", "モトヤLマルベリ3等幅", "IPAPGothic"}},
    {Face::Serif,   "Times New Roman",  {"Liberation Serif"}},
};
// clang-format on

// The designed colour of a control that applyLooks coloured, kept for a change of palette.
constexpr const char *ColourProperty = "tegaruDesignedColour";

// Styles draw a button face up to a third lighter than the palette says (Fusion's gradient, the tint
// of the default button), and smoothing takes some contrast from thin strokes: the colour is chosen
// against a face half again as light, so that it reads on every part of the real one.
constexpr int LightestShadePercent = 150;

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// COLOUR with its hue kept and its lightness raised just enough to stand at RATIO against BACKGROUND.
QColor lightenedUntil(const QColor &colour, const QColor &background, double ratio)
{
    const float hue = colour.hslHueF();
    const float saturation = colour.hslSaturationF();
    // Whole steps of the 8-bit channels, from the colour's lightness up to white.
    for (int lightness = colour.lightness(); lightness <= 255; ++lightness) {
        const QColor candidate = QColor::fromHslF(hue, saturation, lightness / 255.0f).toRgb();
        if (contrastRatio(candidate, background) >= ratio)
            return candidate;
    }
    return QColor(Qt::white);
}

QPalette::ColorRole textRoleOf(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
}

// A button's text stands on the button face, a label's on the window behind it.
QPalette::ColorRole backgroundRoleOf(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) ? QPalette::Button : QPalette::Window;
}

// Gives the widget the colour that reads well in the palette that it inherits.
void applyColour(QWidget *widget, Colour colour, const QPalette &inherited)
{
    const QPalette::ColorRole textRole = textRoleOf(widget);
    const QColor readable =
        readableColour(colour, inherited.color(backgroundRoleOf(widget)), inherited.color(textRole));
    if (widget->testAttribute(Qt::WA_SetPalette) && widget->palette().color(textRole) == readable)
        return;
    QPalette palette = widget->palette();
    palette.setColor(textRole, readable);
    widget->setPalette(palette);
}

class PaletteFollower : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window hears of its new palette before its children inherit it, so the colours are
        // chosen for the window's palette, which they all inherit.
        if (event->type() == QEvent::PaletteChange) {
            auto *window = static_cast<QWidget *>(watched);
            for (QWidget *widget : window->findChildren<QWidget *>()) {
                const QVariant colour = widget->property(ColourProperty);
                if (colour.isValid())
                    applyColour(widget, static_cast<Colour>(colour.toInt()), window->palette());
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

const FaceInfo &infoOf(Face face)
{
    for (const FaceInfo &info : Faces) {
        if (info.face == face)
            return info;
    }
    return Faces[0];
}

} // namespace

void installFontSubstitutes()
{
    for (const FaceInfo &info : Faces) {
        QStringList substitutes;
        for (const char *name : info.substitutes)
            substitutes << QString::fromUtf8(name);
        QFont::insertSubstitutions(QString::fromUtf8(info.designed), substitutes);
    }
}

QFont designedFont(Face face, int pixelHeight)
{
    QFont font(QString::fromUtf8(infoOf(face).designed));
    font.setPixelSize(pixelHeight);
    return font;
}

QColor designedColour(Colour colour)
{
    switch (colour) {
    case Colour::Blue:
        return QColor(0, 0, 255);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::WindowText:
        break;
    }
    return QColor();
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableColour(Colour colour, const QColor &background, const QColor &text)
{
    const QColor designed = designedColour(colour);
    if (!designed.isValid() || relativeLuminance(background) >= relativeLuminance(text))
        return designed;
    return lightenedUntil(designed, background.lighter(LightestShadePercent), ReadableContrast);
}

QColor inputFrameColour(const QColor &window, const QColor &text)
{
    if (relativeLuminance(window) >= relativeLuminance(text))
        return QColor();
    const QColor from = window.toRgb();
    const QColor to = text.toRgb();
    // Whole steps of the 8-bit channels, from the face toward the text.
    for (int step = 1; step <= 255; ++step) {
        const auto toward = [step](int a, int b) { return a + (b - a) * step / 255; };
        const QColor candidate(toward(from.red(), to.red()), toward(from.green(), to.green()),
                               toward(from.blue(), to.blue()));
        if (contrastRatio(candidate, window) >= FrameContrast)
            return candidate;
    }
    return to;
}

QColor focusFrameColour(const QColor &window, const QColor &text, const QColor &highlight)
{
    if (relativeLuminance(window) >= relativeLuminance(text))
        return QColor();
    return lightenedUntil(highlight, window, FrameContrast);
}

void applyLooks(QWidget *widget, const Looks &looks)
{
    if (looks.face != Face::Window || looks.bold || looks.underline) {
        QFont font = designedFont(looks.face);
        font.setBold(looks.bold);
        font.setUnderline(looks.underline);
        widget->setFont(font);
    }
    if (looks.colour != Colour::WindowText) {
        widget->setProperty(ColourProperty, static_cast<int>(looks.colour));
        applyColour(widget, looks.colour, widget->palette());
    }
}

void followPaletteChanges(QWidget *window)
{
    window->installEventFilter(new PaletteFollower(window));
}
