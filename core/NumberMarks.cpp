/*
 * Decides whether one character stands for a number's hyphen, looking past the text's ends to the
 * given neighbours.
 */
#include "NumberMarks.h"

bool standsForHyphen(QStringView text, qsizetype index, LongVowelRule rule, QChar before, QChar after)
{
    const QChar c = text[index];
    if (isHyphenMark(c))
        return true;
    if (!isLongVowelMark(c))
        return false;
    // Outside the text, before and after are used, and a null QChar is no digit. With
    // BetweenDigits, "ー" after '3' at the end of the text with a null after gives false.
    const bool digitBefore = isNumberDigit(index > 0 ? text[index - 1] : before);
    const bool digitAfter = isNumberDigit(index + 1 < text.size() ? text[index + 1] : after);
    switch (rule) {
    case LongVowelRule::BesideDigit:
        return digitBefore || digitAfter;
    case LongVowelRule::BetweenDigits:
        return digitBefore && digitAfter;
    }
    return false;
}
