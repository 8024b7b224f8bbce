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
    for (const QString &part : {data.AddNo.trimmed(), data.AddNo2.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.isEmpty() ? QString() : u'〒' + parts.join(u'-');
}

QString postalAddressLine(const PersonalData &data)
{
    QStringList parts;
    for (const QString &part :
         {postalCodeWithMark(data), (PrefectureName(data.AddCB) + data.Add).trimmed(), data.Add2.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u' ');
}
