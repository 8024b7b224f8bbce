#pragma once

#include "MainLayout.h"

#include <QFont>

// Makes the designed Windows faces resolve to look-alikes that Debian ships: IPAPGothic for
// ＭＳ Ｐゴシック (same metrics), Motoya L Maruberi for the rounded HG丸ｺﾞｼｯｸM-PRO and
// Liberation Serif for Times New Roman (same metrics). Fontconfig knows none of these aliases.
void InstallFontSubstitutes();

// A designed face at a designed pixel height; the platform substitutes where it lacks the face.
QFont DesignedFont(Face face, int pixelHeight = DesignFontPixels);
