#include "CopyShapes.h"

#include "NumberEntry.h"
#include "Prefectures.h"

#include <QStringList>

QString withoutHyphens(QStringView text)
{
    QString digits = asciiNumberEntry(text);
    digits.remove(u'-');
    return digits;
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
