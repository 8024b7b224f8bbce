/*
 * Maps prefecture indexes to names and turns the stored AddCB text back into an index. Any empty
 * or malformed text falls back to TokyoPrefecture rather than failing.
 */
#include "Prefectures.h"

#include <limits>
#include <optional>

// clang-format off
const std::array<const char *, PrefectureCount> PrefectureList = {
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県", "福島県", "茨城県", "栃木県", "群馬県",
    "埼玉県", "千葉県", "東京都", "神奈川県", "山梨県", "長野県", "新潟県", "富山県", "石川県", "福井県",
    "岐阜県", "静岡県", "愛知県", "三重県", "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県",
    "鳥取県", "島根県", "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県", "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県",
};
// clang-format on

QString prefectureName(qint32 index)
{
    return isPrefectureIndex(index) ? QString::fromUtf8(PrefectureList[static_cast<size_t>(index)]) : QString();
}

qint32 parsePrefectureIndex(QStringView text)
{
    qsizetype i = 0;
    // Only leading ASCII spaces are skipped; a tab, or a trailing space, makes the digits fail and
    // gives 12.
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const QStringView rest = text.sliced(i);
    if (rest.isEmpty())
        return TokyoPrefecture;

    auto digitValue = [](QChar c, int base) -> int {
        const char16_t u = c.unicode();
        int v = -1;
        if (u >= '0' && u <= '9')
            v = u - '0';
        else if (u >= 'a' && u <= 'f')
            v = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            v = u - 'A' + 10;
        // Letters are read for every base and then rejected by value: 'a' gives 10, which base 10
        // refuses.
        return v < base ? v : -1;
    };
    auto parseDigits = [&](QStringView digits, int base, quint64 limit) -> std::optional<quint64> {
        if (digits.isEmpty())
            return std::nullopt;
        quint64 value = 0;
        for (QChar c : digits) {
            const int d = digitValue(c, base);
            if (d < 0)
                return std::nullopt;
            value = value * static_cast<quint64>(base) + static_cast<quint64>(d);
            // The test follows each digit. With a limit of at most 0xFFFFFFFF and a base of at
            // most 16, value stays far from quint64 overflow.
            if (value > limit)
                return std::nullopt;
        }
        return value;
    };

    qsizetype prefix = 0;
    // "0x" is tested first; otherwise its leading '0' would send "0x1F" down the decimal path and
    // fail.
    if (rest.startsWith(QLatin1String("0x")) || rest.startsWith(QLatin1String("0X")))
        prefix = 2;
    else if (rest[0] == QLatin1Char('$') || rest[0] == QLatin1Char('x') || rest[0] == QLatin1Char('X'))
        prefix = 1;
    if (prefix > 0) {
        const std::optional<quint64> value = parseDigits(rest.sliced(prefix), 16, 0xFFFFFFFFu);
        // The 32-bit pattern is reinterpreted as signed: "$FFFFFFFF" gives -1, which is
        // NoPrefecture. A bare prefix such as "0x" has no digits and gives 12.
        return value ? static_cast<qint32>(static_cast<quint32>(*value)) : TokyoPrefecture;
    }

    bool negative = false;
    QStringView digits = rest;
    if (rest[0] == QLatin1Char('+') || rest[0] == QLatin1Char('-')) {
        negative = rest[0] == QLatin1Char('-');
        digits = rest.sliced(1);
    }
    // One more is allowed for a minus sign, so "-2147483648" parses, while "2147483648" exceeds
    // the limit and gives 12. A sign with nothing after it also gives 12.
    const quint64 limit =
        negative ? quint64(std::numeric_limits<qint32>::max()) + 1 : std::numeric_limits<qint32>::max();
    const std::optional<quint64> value = parseDigits(digits, 10, limit);
    if (!value)
        return TokyoPrefecture;
    return static_cast<qint32>(negative ? -static_cast<qint64>(*value) : static_cast<qint64>(*value));
}
