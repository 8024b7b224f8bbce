#pragma once

#include "PersonalData.h"

#include <QString>
#include <QStringView>

// Further shapes in which Japanese forms ask for the postal code, the telephone and the address. The
// copy commands themselves stay as they are; these are offered beside them.

// The text with every hyphen-like mark taken out and the digits made half-width ("100-0005" gives
// "1000005", "０３－１２３４－５６７８" gives "0312345678"). The marks are those of a number input
// (NumberMarks.h, LongVowelRule::BesideDigit); everything else stays.
QString withoutHyphens(QStringView text);

// The postal code behind its mark, "〒100-0005". The hyphen stands only between two parts, and a code
// with neither part gives the empty text rather than a lone mark.
QString postalCodeWithMark(const PersonalData &data);

// The postal code with its mark, the prefecture and first address line, and the second line, one
// ASCII space between them, as an envelope or a single address field wants it. A part that is empty
// is left out with its space, and blanks at a part's ends are dropped, so no space is ever doubled.
QString postalAddressLine(const PersonalData &data);
