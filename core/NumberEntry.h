#pragma once

#include "PersonalData.h"

#include <QChar>
#include <QString>
#include <QStringView>

// What an input method commits into a postal code or telephone number, in the ASCII that such
// numbers are copied in: full-width digits ０-９ become 0-9, and the hyphen marks － − ‐ ‑ ‒ – — ―
// become "-" (NumberMarks.h). The long vowel marks ー and ｰ become "-" only where a digit stands right
// before or right after them, so that a katakana word keeps its marks. Input methods commit in pieces
// ("０３ー", then "１２３４"), so the neighbours that decide are those in the resulting text: before
// and after are the characters around the insertion point, null at the ends. Every other character
// stays as it is, and the result is as long as the inserted text.
QString asciiNumberEntry(QStringView inserted, QChar before = QChar(), QChar after = QChar());

// The values that are numbers, and so get asciiNumberEntry: the postal code's two parts, the
// telephone and the fax.
bool isNumberField(const PersonalField &field);
