#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// Every value is one line: the settings file keeps one key a line, and forms take one line per field.

// CR, LF and the other characters that end a line: VT, FF, NEL and Unicode's line and paragraph
// separators.
bool isLineBreak(QChar c);

// What a pasted or dropped text becomes in a one-line value: each run of line breaks between two
// pieces of text becomes one space, so that "東京都千代田区" and "丸の内1-1" on two lines stay two
// words. A run at an end of the value separates nothing and is left out (spreadsheets end every copied
// cell with one): textBefore and textAfter say whether the value holds text on either side of the
// insertion point. Nothing else changes.
QString singleLineEntry(QStringView inserted, bool textBefore, bool textAfter);
