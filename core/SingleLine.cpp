/*
 * Turns inserted text into one line: isLineBreak spots each line-ending character, and
 * singleLineEntry swaps each run of them for one space, but only where text lies on both sides.
 */
#include "SingleLine.h"

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

QString singleLineEntry(QStringView inserted, bool textBefore, bool textAfter)
{
    QString result;
    result.reserve(inserted.size());
    bool pendingBreak = false;
    for (const QChar c : inserted) {
        if (isLineBreak(c)) {
            pendingBreak = true;
            continue;
        }
        if (pendingBreak && (textBefore || !result.isEmpty()))
            result += u' ';
        pendingBreak = false;
        result += c;
    }
    // A trailing run still separates when text follows: "a\n" pasted before existing text gives "a
    // ".
    if (pendingBreak && textAfter && (textBefore || !result.isEmpty()))
        result += u' ';
    return result;
}
