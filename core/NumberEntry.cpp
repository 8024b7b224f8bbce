/*
 * Converts what an input method commits into a number field to ASCII, and names the fields that
 * get this conversion.
 */
#include "NumberEntry.h"

#include "NumberMarks.h"

#include <algorithm>

namespace {

using P = PersonalData;
constexpr QString P::*NumberFields[] = {&P::postalCodeFirst, &P::postalCodeLast, &P::telephone, &P::fax};

} // namespace

QString asciiNumberEntry(QStringView inserted, QChar before, QChar after)
{
    // The result starts as a copy, so characters that are not converted stay in place and the
    // length never changes.
    QString result = inserted.toString();
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        // The original neighbours decide, so the order of conversion does not matter.
        if (const int value = numberDigitValue(inserted[i]); value >= 0)
            result[i] = QChar(u'0' + value);
        else if (standsForHyphen(inserted, i, LongVowelRule::BesideDigit, before, after))
            result[i] = u'-';
    }
    return result;
}

bool isNumberField(const PersonalField &field)
{
    // get_if gives null when the field holds another alternative, such as the prefecture, so such
    // a field is never a number field.
    const auto *text = std::get_if<QString PersonalData::*>(&field);
    return text && std::ranges::find(NumberFields, *text) != std::end(NumberFields);
}
