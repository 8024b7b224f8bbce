#include "TextForms.h"

#include "AppError.h"

#include <array>
#include <memory>
#include <unicode/parseerr.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

// ICU's own transforms do the mapping; the sets in front of them keep each to the characters
// that belong to the requested form, and the few rules around them settle what ICU leaves open.
// clang-format off
constexpr std::array<const char16_t *, 4> Rules = {
    // FullWidth
    uR"(
        $digit = [0-9\uFF10-\uFF19] ;
        # A long vowel mark between digits was typed for a hyphen, as in 03ー1234ー5678.
        $digit { [\u30FC\uFF70] } $digit > \uFF0D ;
        # Dashes that code page 932 lacks become its full-width hyphen; its own ‐ is full width already.
        [\u2011-\u2013\u2212] > \uFF0D ;
        :: [\u0020-\u007E\uFF61-\uFF9F] Halfwidth-Fullwidth ;
        # A voiced mark with no kana to join keeps its spacing form, which code page 932 has.
        \u3099 > \u309B ;
        \u309A > \u309C ;
    )",
    // HalfWidth
    uR"(
        $digit = [0-9\uFF10-\uFF19] ;
        $digit { [\u30FC\uFF70] } $digit > '-' ;
        [\u2010-\u2013\u2212\uFF0D] > '-' ;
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

// Building a transliterator parses its rules and those of the transforms it names, which takes
// milliseconds; each is built on first use and kept. The program has one thread.
icu::Transliterator &transliterator(TextForm form)
{
    static std::array<std::unique_ptr<icu::Transliterator>, Rules.size()> built;
    const auto index = static_cast<size_t>(form);
    if (!built[index]) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        built[index].reset(icu::Transliterator::createFromRules(u"tegaru-text-form", icu::UnicodeString(Rules[index]),
                                                                UTRANS_FORWARD, where, status));
        if (U_FAILURE(status) || !built[index]) {
            built[index].reset();
            throw AppError(
                QStringLiteral("文字の変換を準備できません（%1）").arg(QString::fromLatin1(u_errorName(status))));
        }
    }
    return *built[index];
}

} // namespace

QString convertTextForm(const QString &text, TextForm form)
{
    icu::Transliterator &converter = transliterator(form);
    icu::UnicodeString buffer(reinterpret_cast<const char16_t *>(text.utf16()), static_cast<int32_t>(text.size()));
    converter.transliterate(buffer);
    return QString(reinterpret_cast<const QChar *>(buffer.getBuffer()), buffer.length());
}
