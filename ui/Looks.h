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

// Gives the widget the font and text colour of the looks; a widget that looks like the window
// keeps the font and palette it inherits. Buttons draw their text in ButtonText, labels in WindowText.
void applyLooks(QWidget *widget, const Looks &looks);
