#pragma once

#include "Looks.h"

#include <QIcon>
#include <QPixmap>

// A button picture: the first of the two images in its file, with the colour of the bottom-left
// pixel (olive) transparent. The second image is the model of a disabled look, never shown.
QPixmap glyphPixmap(Glyph glyph);

// MAINICON: the window's, the task bar's and the About box's picture.
QIcon applicationIcon();
QPixmap applicationIconPixmap();
