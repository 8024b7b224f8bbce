#include "NumberEntry.h"

#include <algorithm>

namespace {

using P = PersonalData;
constexpr QString P::*NumberFields[] = {&P::postalCodeFirst, &P::postalCodeLast, &P::telephone, &P::fax};

bool isDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９');
}

bool isDash(QChar c)
{
    // ‐ ‑ ‒ – — ―, the minus sign and the full-width hyphen-minus.
    return (c >= u'\u2010' && c <= u'\u2015') || c == u'\u2212' || c == u'\uFF0D';
}

bool isLongVowelMark(QChar c)
{
    return c == u'\u30FC' || c == u'\uFF70';
}

} // namespace

QString asciiNumberEntry(QStringView inserted, QChar before, QChar after)
{
    QString result = inserted.toString();
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = inserted[i];
        if (c >= u'０' && c <= u'９') {
            result[i] = QChar(u'0' + (c.unicode() - u'０'));
        } else if (isDash(c)) {
            result[i] = u'-';
        } else if (isLongVowelMark(c)) {
            // The original neighbours decide, so the order of conversion does not matter.
            const QChar previous = i > 0 ? inserted[i - 1] : before;
            const QChar next = i + 1 < inserted.size() ? inserted[i + 1] : after;
            if (isDigit(previous) || isDigit(next))
                result[i] = u'-';
        }
    }
    return result;
}

bool isNumberField(const PersonalField &field)
{
    const auto *text = std::get_if<QString PersonalData::*>(&field);
    return text && std::ranges::find(NumberFields, *text) != std::end(NumberFields);
}
