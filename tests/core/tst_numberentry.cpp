#include "NumberEntry.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestNumberEntry : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

// Look-alikes are written as escapes: U+002D hyphen-minus, U+FF0D full-width hyphen-minus, U+2010 to
// U+2015 hyphens and dashes, U+2212 minus, U+30FC long vowel mark, U+FF70 half-width long vowel mark.
void TestNumberEntry::convert_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("expected");

    // What mozc commits for 03-1234-5678 typed in hiragana mode, and after F9.
    QTest::newRow("telephone with long vowel marks")
        << QString() << u"０３\u30FC１２３４\u30FC５６７８"_s << QString() << u"03\u002D1234\u002D5678"_s;
    QTest::newRow("telephone with full-width hyphens")
        << QString() << u"０３\uFF0D１２３４\uFF0D５６７８"_s << QString() << u"03\u002D1234\u002D5678"_s;
    QTest::newRow("all ten digits") << QString() << u"０１２３４５６７８９"_s << QString() << u"0123456789"_s;
    QTest::newRow("every dash, even alone")
        << QString() << u"\u2010\u2011\u2012\u2013\u2014\u2015\u2212\uFF0D"_s << QString() << u"--------"_s;
    QTest::newRow("half-width long vowel mark") << QString() << u"1\uFF702"_s << QString() << u"1\u002D2"_s;

    // The marks commit apart from the digits around them: the text they land in decides.
    QTest::newRow("mark after a digit already there") << u"03"_s << u"\u30FC"_s << QString() << u"\u002D"_s;
    QTest::newRow("mark before a digit already there") << QString() << u"\u30FC"_s << u"１２"_s << u"\u002D"_s;
    QTest::newRow("mark at the end of a piece") << QString() << u"０３\u30FC"_s << QString() << u"03\u002D"_s;
    QTest::newRow("mark at the start of a piece") << u"03"_s << u"\u30FC１２３４"_s << QString() << u"\u002D1234"_s;
    QTest::newRow("two marks after a digit: the second has none beside it")
        << QString() << u"1\u30FC\u30FC"_s << QString() << u"1\u002D\u30FC"_s;

    // A long vowel mark with no digit beside it is a katakana mark and stays.
    QTest::newRow("katakana word") << QString() << u"コ\u30FCポ"_s << QString() << u"コ\u30FCポ"_s;
    QTest::newRow("mark alone") << QString() << u"\u30FC"_s << QString() << u"\u30FC"_s;
    QTest::newRow("mark after a letter") << u"A"_s << u"\uFF70"_s << u"B"_s << u"\uFF70"_s;

    // Everything else as typed: ASCII, other full-width signs, kana, other scripts' digits.
    QTest::newRow("ASCII unchanged") << QString() << u"03-1234-5678 (x)"_s << QString() << u"03-1234-5678 (x)"_s;
    QTest::newRow("full-width brackets and plus stay") << QString() << u"＋８１（３）"_s << QString() << u"＋81（3）"_s;
    QTest::newRow("Arabic-Indic digits stay")
        << QString() << u"\u0661\u30FC\u0662"_s << QString() << u"\u0661\u30FC\u0662"_s;
    QTest::newRow("ideographic space stays") << QString() << u"１\u3000２"_s << QString() << u"1\u30002"_s;
    QTest::newRow("empty") << u"1"_s << QString() << u"2"_s << QString();
}

void TestNumberEntry::convert()
{
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    QFETCH(QString, expected);
    const QChar previous = before.isEmpty() ? QChar() : before.back();
    const QChar next = after.isEmpty() ? QChar() : after.front();
    const QString converted = asciiNumberEntry(inserted, previous, next);
    QCOMPARE(converted, expected);
    // Converted text must not change again when it passes the same check a second time.
    QCOMPARE(asciiNumberEntry(converted, previous, next), expected);
}

QTEST_APPLESS_MAIN(TestNumberEntry)
#include "tst_numberentry.moc"
