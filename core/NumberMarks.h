#pragma once

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <array>

// The digits and hyphens of a postal code or telephone number as Japanese users type them. The number
// inputs, the postal code look-up, the copy without hyphens and the width forms all read them here.

// The zeros of the digits 0-9 and ０-９. Digits of other scripts (١٢٣), and signs that only carry a
// digit's value (² ①), are no part of a Japanese number.
inline constexpr std::array<char16_t, 2> DigitZeros = {u'0', u'\uFF10'};

// What stands for the hyphen of a number wherever it is: - ‐ ‑ ‒ – — ― − －.
inline constexpr std::array<char16_t, 9> HyphenMarks = {
    u'\u002D', u'\u2010', u'\u2011', u'\u2012', u'\u2013', u'\u2014', u'\u2015', u'\u2212', u'\uFF0D',
};

// ー and ｰ, which input methods give for the "-" key in kana mode, and which stand for a hyphen only
// beside digits (see LongVowelRule).
inline constexpr std::array<char16_t, 2> LongVowelMarks = {u'\u30FC', u'\uFF70'};

// 〒 and 〶, which may stand before a postal code written whole: "〒100-0005".
inline constexpr std::array<char16_t, 2> PostalMarks = {u'\u3012', u'\u3036'};

// The value of a digit, or -1 for anything else.
constexpr int numberDigitValue(QChar c)
{
    for (const char16_t zero : DigitZeros) {
        if (c.unicode() >= zero && c.unicode() <= zero + 9)
            return c.unicode() - zero;
    }
    return -1;
}

constexpr bool isNumberDigit(QChar c)
{
    return numberDigitValue(c) >= 0;
}

constexpr bool isHyphenMark(QChar c)
{
    return std::ranges::find(HyphenMarks, c.unicode()) != HyphenMarks.end();
}

constexpr bool isPostalMark(QChar c)
{
    return std::ranges::find(PostalMarks, c.unicode()) != PostalMarks.end();
}

constexpr bool isLongVowelMark(QChar c)
{
    return std::ranges::find(LongVowelMarks, c.unicode()) != LongVowelMarks.end();
}

// When a long vowel mark stands for a hyphen. In a number, one digit beside it is enough: input methods
// commit in pieces ("０３ー", then "１２３４"), so the other neighbour may not be there yet. In free text
// a mark between a word and a digit lengthens the word (コーヒー1杯), so it takes digits on both sides.
enum class LongVowelRule {
    BesideDigit,
    BetweenDigits,
};

// Whether text[index] stands for a hyphen: a hyphen mark, or a long vowel mark by the rule. before and
// after are the characters around the text, null at the ends.
bool standsForHyphen(QStringView text, qsizetype index, LongVowelRule rule, QChar before = QChar(),
                     QChar after = QChar());
