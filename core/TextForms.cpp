#include "TextForms.h"

#include "AppError.h"
#include "NumberMarks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <unicode/parseerr.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

// Code page 932's own hyphen marks, each full width already; the full-width form keeps them.
constexpr std::array<char16_t, 3> CodePageHyphens = {u'\u2010', u'\u2015', u'\uFF0D'};
static_assert(std::ranges::all_of(CodePageHyphens, [](char16_t c) { return isHyphenMark(c); }));

// ICU's own transforms do the mapping; the sets in front of them keep each to the characters
// that belong to the requested form, and the few rules around them settle what ICU leaves open.
// $hyphen holds the marks of NumberMarks.h; a long vowel mark that stands for a hyphen is one by then
// (see convertTextForm).
// clang-format off
constexpr std::array<const char16_t *, 4> Rules = {
    // FullWidth
    uR"(
        # Hyphens that code page 932 lacks become its full-width hyphen.
        [$hyphen-$codePageHyphen] > \uFF0D ;
        :: [\u0020-\u007E\uFF61-\uFF9F] Halfwidth-Fullwidth ;
        # A voiced mark with no kana to join keeps its spacing form, which code page 932 has.
        \u3099 > \u309B ;
        \u309A > \u309C ;
    )",
    // HalfWidth
    uR"(
        $hyphen > '-' ;
        # The long vowel mark narrows only with the katakana it lengthens; after hiragana or kanji,
        # which stay full width, a narrow one would look broken.
        [\u30A1-\u30FA\uFF66-\uFF9F] { \u30FC > \uFF70 ;
        # Not the whole of Fullwidth-Halfwidth: it would also turn ￥ into ¥ and arrows into
        # half-width forms that no Japanese form expects.
        :: [\uFF01-\uFF5E\u3000\u30A1-\u30FA\u3001\u3002\u300C\u300D\u30FB\u3099\u309A] Fullwidth-Halfwidth ;
    )",
    // Hiragana: half-width katakana first become whole full-width kana, so that ﾀﾞ gives だ.
    // ー is left out, which Katakana-Hiragana would spell as a vowel, and so are ヵ and ヶ, which
    // in names stand for 箇 and read as が or け, and ヷ to ヺ, which have no hiragana.
    uR"(
        # ICU would read a filter on the first step as one on the whole, hiding the full-width
        # katakana from the second.
        :: Null ;
        :: [\uFF66-\uFF9F] Halfwidth-Fullwidth ;
        :: [\u30A1-\u30F4\u30FD\u30FE] Katakana-Hiragana ;
        \u3099 > \u309B ;
        \u309A > \u309C ;
    )",
    // Katakana: half-width katakana are katakana already and keep their width.
    uR"(
        :: [\u3041-\u3096\u309D\u309E] Hiragana-Katakana ;
    )",
};
// clang-format on

// An ICU set of the characters, each escaped so that none reads as syntax, as '-' would.
QString icuSet(std::span<const char16_t> characters)
{
    QString set = QStringLiteral("[");
    for (const char16_t c : characters)
        set += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0'));
    return set + u']';
}

QString ruleVariables()
{
    return QStringLiteral("$hyphen = %1 ; $codePageHyphen = %2 ;").arg(icuSet(HyphenMarks), icuSet(CodePageHyphens));
}

// Building a transliterator parses its rules and those of the transforms it names, which takes
// milliseconds; each is built on first use and kept. The program has one thread.
icu::Transliterator &transliterator(TextForm form)
{
    static std::array<std::unique_ptr<icu::Transliterator>, Rules.size()> built;
    const auto index = static_cast<size_t>(form);
    if (!built[index]) {
        const QString rules = ruleVariables() + QString::fromUtf16(Rules[index]);
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        built[index].reset(icu::Transliterator::createFromRules(
            u"tegaru-text-form", icu::UnicodeString(reinterpret_cast<const char16_t *>(rules.utf16()), rules.size()),
            UTRANS_FORWARD, where, status));
        if (U_FAILURE(status) || !built[index]) {
            built[index].reset();
            throw AppError(
                QStringLiteral("文字の変換を準備できません（%1）").arg(QString::fromLatin1(u_errorName(status))));
        }
    }
    return *built[index];
}

// The width forms take a long vowel mark between digits for the hyphen it was typed for (03ー1234ー5678),
// and only there: free text keeps the mark of コーヒー1杯.
QString withLongVowelHyphens(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLongVowelMark(text[i]) && standsForHyphen(text, i, LongVowelRule::BetweenDigits))
            result[i] = u'-';
    }
    return result;
}

} // namespace

QString convertTextForm(const QString &text, TextForm form)
{
    icu::Transliterator &converter = transliterator(form);
    const QString input =
        form == TextForm::FullWidth || form == TextForm::HalfWidth ? withLongVowelHyphens(text) : text;
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(input.utf16()), static_cast<int32_t>(input.size()));
    converter.transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}
