/*
 * Tests convertTextForm across its four forms. Full width joins a half-width kana and its voiced
 * mark into one character and widens ASCII and the space. Half width splits them again and narrows
 * full-width letters, digits and the ideographic space, leaving characters that have no half-width
 * form alone. A long vowel mark between digits becomes a hyphen in both width forms, while next to
 * kana it stays a mark. Hiragana and katakana swap scripts: hiragana also turns half-width
 * katakana into full-width hiragana, and katakana keeps the width of half-width katakana.
 */
#include "TextForms.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers TextForm with the meta-type system so it can be a column of the data table.
Q_DECLARE_METATYPE(TextForm)

class TestTextForms : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

// Look-alike characters are written as escapes: U+0020 space, U+3000 ideographic space,
// U+002D hyphen-minus, U+FF0D full-width hyphen-minus, U+2010 hyphen, U+2212 minus,
// U+30FC long vowel mark, U+FF70 half-width long vowel mark.
void TestTextForms::convert_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextForm>("form");
    QTest::addColumn<QString>("expected");

    const TextForm full = TextForm::FullWidth;
    const TextForm half = TextForm::HalfWidth;
    const TextForm hiragana = TextForm::Hiragana;
    const TextForm katakana = TextForm::Katakana;

    // Each half-width kana with its voiced or semi-voiced mark is two characters and becomes one,
    // six in and three out.
    QTest::newRow("full: voiced kana join") << u"ﾀﾞﾊﾟｳﾞ"_s << full << u"ダパヴ"_s;
    QTest::newRow("full: small kana") << u"ｧｯｬ"_s << full << u"ァッャ"_s;
    QTest::newRow("full: long vowel in kana") << u"ｺ\uFF70ﾎﾟ"_s << full << u"コ\u30FCポ"_s;
    // Both long vowel forms between digits become U+FF0D.
    QTest::newRow("full: long vowel between digits is a hyphen")
        << u"03\uFF701234\u30FC5678"_s << full << u"０３\uFF0D１２３４\uFF0D５６７８"_s;
    QTest::newRow("full: hyphen-minus and minus") << u"1\u002D2\u22123"_s << full << u"１\uFF0D２\uFF0D３"_s;
    // U+2010 stays itself under full width, unlike U+002D and U+2212.
    QTest::newRow("full: code page's own hyphen kept") << u"1\u20102"_s << full << u"１\u2010２"_s;
    QTest::newRow("full: space widens") << u"ﾔﾏﾀﾞ\u0020ﾊﾅｺ"_s << full << u"ヤマダ\u3000ハナコ"_s;
    QTest::newRow("full: mail address") << u"hanako@example.jp"_s << full << u"ｈａｎａｋｏ＠ｅｘａｍｐｌｅ．ｊｐ"_s;
    QTest::newRow("full: half-width punctuation") << u"｢ｱ｣･｡"_s << full << u"「ア」・。"_s;
    // With no kana before it, the voiced mark becomes the spacing form U+309B, not a combining
    // mark.
    QTest::newRow("full: lone voiced mark keeps its spacing form") << u"ﾞ"_s << full << u"\u309B"_s;
    QTest::newRow("full: kanji, hiragana and full width unchanged")
        << u"山田はなこ\u3000０３"_s << full << u"山田はなこ\u3000０３"_s;
    QTest::newRow("full: empty") << QString() << full << QString();

    QTest::newRow("half: voiced kana split") << u"ダパヴ"_s << half << u"ﾀﾞﾊﾟｳﾞ"_s;
    QTest::newRow("half: small kana") << u"ァッャ"_s << half << u"ｧｯｬ"_s;
    // Each long vowel mark after katakana narrows, including the second one, which follows the
    // first mark.
    QTest::newRow("half: long vowel after katakana") << u"コ\u30FC\u30FCポ"_s << half << u"ｺ\uFF70\uFF70ﾎﾟ"_s;
    QTest::newRow("half: long vowel after hiragana stays") << u"ら\u30FCめん"_s << half << u"ら\u30FCめん"_s;
    QTest::newRow("half: long vowel between digits is a hyphen")
        << u"０３\u30FC１２３４\uFF70５６７８"_s << half << u"03\u002D1234\u002D5678"_s;
    // Every hyphen variant, U+2010 included, becomes U+002D under half width.
    QTest::newRow("half: hyphen variants") << u"1\uFF0D2\u20103\u22124"_s << half << u"1\u002D2\u002D3\u002D4"_s;
    QTest::newRow("half: postal code") << u"１００\uFF0D０００５"_s << half << u"100\u002D0005"_s;
    QTest::newRow("half: ideographic space narrows") << u"ヤマダ\u3000ハナコ"_s << half << u"ﾔﾏﾀﾞ\u0020ﾊﾅｺ"_s;
    QTest::newRow("half: full-width mail address")
        << u"ｈａｎａｋｏ＠ｅｘａｍｐｌｅ．ｊｐ"_s << half << u"hanako@example.jp"_s;
    QTest::newRow("half: mail address unchanged") << u"hanako@example.jp"_s << half << u"hanako@example.jp"_s;
    // Hiragana cannot narrow, but the ideographic space beside it still does.
    QTest::newRow("half: hiragana has no half width") << u"やまだ\u3000ゃ"_s << half << u"やまだ\u0020ゃ"_s;
    QTest::newRow("half: katakana without a half width") << u"ヶヵヮ"_s << half << u"ヶヵヮ"_s;
    QTest::newRow("half: yen sign and arrow stay") << u"￥→"_s << half << u"￥→"_s;
    QTest::newRow("half: kanji unchanged") << u"東京都千代田区"_s << half << u"東京都千代田区"_s;

    QTest::newRow("hiragana: katakana") << u"ヤマダ\u0020ハナコ"_s << hiragana << u"やまだ\u0020はなこ"_s;
    QTest::newRow("hiragana: half-width with voiced marks") << u"ﾔﾏﾀﾞ\u0020ﾊﾟﾊﾟ"_s << hiragana << u"やまだ\u0020ぱぱ"_s;
    // In hiragana the long vowel mark becomes U+30FC even from its half-width form.
    QTest::newRow("hiragana: long vowel stays a mark")
        << u"ラ\u30FCメン\u0020ﾗ\uFF70"_s << hiragana << u"ら\u30FCめん\u0020ら\u30FC"_s;
    QTest::newRow("hiragana: small kana") << u"ァッャｧｯｬ"_s << hiragana << u"ぁっゃぁっゃ"_s;
    QTest::newRow("hiragana: vu") << u"ヴ"_s << hiragana << u"ゔ"_s;
    // Small ke and ka stay katakana, as they are read as counters or in names.
    QTest::newRow("hiragana: ke in a name stays") << u"八ヶ代\u0020ヵ"_s << hiragana << u"八ヶ代\u0020ヵ"_s;
    QTest::newRow("hiragana: va has no hiragana") << u"ヷ"_s << hiragana << u"ヷ"_s;
    QTest::newRow("hiragana: kanji, digits and letters unchanged")
        << u"山田\u0020Taro\u002003"_s << hiragana << u"山田\u0020Taro\u002003"_s;

    QTest::newRow("katakana: hiragana") << u"やまだ\u3000はなこ"_s << katakana << u"ヤマダ\u3000ハナコ"_s;
    QTest::newRow("katakana: long vowel and small kana")
        << u"ら\u30FCめん\u0020ぁっゃ"_s << katakana << u"ラ\u30FCメン\u0020ァッャ"_s;
    QTest::newRow("katakana: iteration marks") << u"ゝゞ"_s << katakana << u"ヽヾ"_s;
    QTest::newRow("katakana: half-width keep their width") << u"ﾔﾏﾀﾞ"_s << katakana << u"ﾔﾏﾀﾞ"_s;
    QTest::newRow("katakana: kanji and mail unchanged")
        << u"山田\u0020hanako@example.jp"_s << katakana << u"山田\u0020hanako@example.jp"_s;
}

// Runs one row and compares the converted text with the expected text exactly.
void TestTextForms::convert()
{
    QFETCH(QString, text);
    QFETCH(TextForm, form);
    QFETCH(QString, expected);
    QCOMPARE(convertTextForm(text, form), expected);
}

QTEST_APPLESS_MAIN(TestTextForms)
#include "tst_textforms.moc"
