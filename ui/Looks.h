#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The designed looks of the program's windows: faces, colours and kinds of button picture.

// The designed faces. Linux has none of them; installFontSubstitutes maps each to a look-alike.
enum class Face { Window, Rounded, Serif };
enum class Colour { WindowText, Blue, Red };
// The button pictures; Glyphs.h draws them.
enum class Glyph { None, SingleCopy, CombinedCopy, Tick, Door };

// The window font's height in pixels, which the layout was made for.
inline constexpr int DesignFontPixels = 12;

// How a control draws its text; the defaults are the window font in the window's text colour.
struct Looks
{
    Face face = Face::Window;
    Colour colour = Colour::WindowText;
    bool bold = false;
    bool underline = false;
};

// Makes the designed Windows faces resolve to look-alikes that Debian ships: IPAPGothic for
// ＭＳ Ｐゴシック (same metrics), Motoya L Maruberi for the rounded HG丸ｺﾞｼｯｸM-PRO and
// Liberation Serif for Times New Roman (same metrics). Fontconfig knows none of these aliases.
void installFontSubstitutes();

// A designed face at a designed pixel height; the platform substitutes where it lacks the face.
QFont designedFont(Face face, int pixelHeight = DesignFontPixels);

// The colour as designed: clBlue and clRed are pure; the window text colour is the palette's own.
QColor designedColour(Colour colour);

// The contrast of two opaque colours as WCAG 2 defines it: 1 for equal ones, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// What text of the window's size needs against its background to be read with low vision (WCAG AA).
inline constexpr double ReadableContrast = 4.5;

// The colour to draw a designed colour in on a face of the colour BACKGROUND whose own text is TEXT.
// A light face keeps the designed colour exactly; on a dark one (text lighter than the face) the
// designed hue is lightened just enough to stand at ReadableContrast, since pure blue and red on a
// dark grey cannot be read.
QColor readableColour(Colour colour, const QColor &background, const QColor &text);

// What the boundary of a control needs against the window to be found with low vision (WCAG AA).
inline constexpr double FrameContrast = 3.0;

// The colour of an input's frame on a face of the colour WINDOW whose text is TEXT. On a dark face
// (text lighter than the face) the face's colour moved toward its text's just far enough to stand at
// FrameContrast: dark styles draw the frame hardly apart from the window. Invalid on a light face,
// where the style's own frame stays as it is.
QColor inputFrameColour(const QColor &window, const QColor &text);

// The same for an input whose focus the style shows, in the palette's HIGHLIGHT, lightened where it
// stands below FrameContrast: the dark styles' focus frames stand at 1.5 to 2.4 : 1.
QColor focusFrameColour(const QColor &window, const QColor &text, const QColor &highlight);

// Gives the widget the font and text colour of the looks; a widget that looks like the window
// keeps the font and palette it inherits. Buttons draw their text in ButtonText, labels in WindowText.
// The colour is the readable one for the palette that the widget inherits now.
void applyLooks(QWidget *widget, const Looks &looks);

// From now on, whenever the palette of WINDOW changes (the desktop switched between a light and a
// dark theme), the controls in it that applyLooks coloured get their colours for the new palette.
void followPaletteChanges(QWidget *window);
