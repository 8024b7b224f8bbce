/*
 * Builds the extra copy shapes from the values: digits without their hyphens, the marked postal
 * code, and a one-line postal address that joins only its non-empty, trimmed parts.
 */
#include "CopyShapes.h"

#include "NumberMarks.h"
#include "Prefectures.h"

#include <QStringList>

QString withoutHyphens(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // before and after are left null here, so a long vowel mark is dropped only when a digit
        // stands next to it within this text.
        if (const int value = numberDigitValue(text[i]); value >= 0)
            result.append(QChar(u'0' + value));
        else if (!standsForHyphen(text, i, LongVowelRule::BesideDigit))
            result.append(text[i]);
    }
    return result;
}

QString postalCodeWithMark(const PersonalData &data)
{
    QStringList parts;
    for (const QString &part : {data.postalCodeFirst.trimmed(), data.postalCodeLast.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? QString() : u'〒' + parts.join(u'-');
}

QString postalAddressLine(const PersonalData &data)
{
    QStringList parts;
    for (const QString &part :
         {postalCodeWithMark(data), (prefectureName(data.prefecture) + data.addressLine1).trimmed(),
          data.addressLine2.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}
