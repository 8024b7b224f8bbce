#pragma once

#include <QString>

#include <array>

inline constexpr int PrefectureCount = 47;
inline constexpr qint32 NoPrefecture = -1;
inline constexpr qint32 TokyoPrefecture = 12;

// The drop-down order. Stored indexes depend on it, so it must never be re-sorted: it is not the
// JIS X 0401 order (山梨県 and 長野県 stand ahead of 新潟県).
extern const std::array<const char *, PrefectureCount> PrefectureList;

// The name at that index; the empty text for -1 and any other index outside the list.
QString prefectureName(qint32 index);

inline bool isPrefectureIndex(qint32 index)
{
    return index >= 0 && index < PrefectureCount;
}

// The stored text of AddCB as the prefecture index: decimal, or hexadecimal behind $, x, X, 0x
// or 0X, taken as a signed 32-bit pattern; anything else gives 12. No range test.
qint32 parsePrefectureIndex(QStringView text);
