/*
 * Checks the prefecture table and the parser for a stored index. prefectureName maps an index to a
 * name and gives an empty string outside the table. parsePrefectureIndex reads decimal or hex text
 * into a qint32 and falls back to 12 whenever the text is not wholly a number of that size.
 */
#include "Prefectures.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestPrefectures : public QObject
{
    Q_OBJECT

private slots:
    void prefectureName_data();
    void prefectureName();
    void parsePrefectureIndex_data();
    void parsePrefectureIndex();
};

void TestPrefectures::prefectureName_data()
{
    QTest::addColumn<qint32>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << u"北海道"_s;
    QTest::newRow("Tokyo") << 12 << u"東京都"_s;
    QTest::newRow("Kanagawa") << 13 << u"神奈川県"_s;
    // Indices 14 to 20 pin the stretch where the table moves 山梨県 and 長野県 ahead of prefectures that
    // precede them in JIS order.
    QTest::newRow("Yamanashi ahead of JIS order") << 14 << u"山梨県"_s;
    QTest::newRow("Nagano") << 15 << u"長野県"_s;
    QTest::newRow("Niigata after them") << 16 << u"新潟県"_s;
    QTest::newRow("Fukui") << 19 << u"福井県"_s;
    QTest::newRow("Gifu back in JIS order") << 20 << u"岐阜県"_s;
    QTest::newRow("last") << 46 << u"沖縄県"_s;
    // Every index outside 0 to 46, down to the smallest qint32, gives an empty name.
    QTest::newRow("none") << -1 << QString();
    QTest::newRow("one past the end") << 47 << QString();
    QTest::newRow("negative") << -5 << QString();
    QTest::newRow("smallest") << std::numeric_limits<qint32>::min() << QString();
}

void TestPrefectures::prefectureName()
{
    QFETCH(qint32, index);
    QFETCH(QString, name);
    QCOMPARE(::prefectureName(index), name);
}

void TestPrefectures::parsePrefectureIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("index");
    // clang-format off
    QTest::newRow("-1")                << u"-1"_s << -1;
    QTest::newRow("0")                 << u"0"_s << 0;
    QTest::newRow("46")                << u"46"_s << 46;
    // The parser checks syntax only; an index out of range is passed through and left for
    // prefectureName to reject.
    QTest::newRow("47 not range-tested") << u"47"_s << 47;
    QTest::newRow("-5 not range-tested") << u"-5"_s << -5;
    QTest::newRow("plus sign")         << u"+7"_s << 7;
    QTest::newRow("leading space")     << u"  5"_s << 5;
    QTest::newRow("leading zeros")     << u"007"_s << 7;
    // Hex is marked by 0x, 0X, $, x or X, with digits in either case.
    QTest::newRow("0x0D")              << u"0x0D"_s << 13;
    QTest::newRow("0X0d")              << u"0X0d"_s << 13;
    QTest::newRow("$0D")               << u"$0D"_s << 13;
    QTest::newRow("x0d")               << u"x0d"_s << 13;
    QTest::newRow("X0D")               << u"X0D"_s << 13;
    // Hex text is read as 32 bits and reinterpreted as signed, so $FFFFFFFF gives -1 and $80000000
    // the smallest qint32.
    QTest::newRow("$FFFFFFFF is -1")   << u"$FFFFFFFF"_s << -1;
    QTest::newRow("$80000000")         << u"$80000000"_s << std::numeric_limits<qint32>::min();
    QTest::newRow("largest")           << u"2147483647"_s << std::numeric_limits<qint32>::max();
    QTest::newRow("smallest")          << u"-2147483648"_s << std::numeric_limits<qint32>::min();
    // The fallback 12 is the index of 東京都 in the table above.
    QTest::newRow("empty")             << QString() << 12;
    QTest::newRow("spaces only")       << u"   "_s << 12;
    QTest::newRow("abc")               << u"abc"_s << 12;
    QTest::newRow("12abc")             << u"12abc"_s << 12;
    // Leading blanks are skipped, but trailing ones reject the text.
    QTest::newRow("trailing space")    << u"5 "_s << 12;
    // A sign is allowed only before decimal digits.
    QTest::newRow("sign before hex")   << u"-$10"_s << 12;
    QTest::newRow("plus before hex")   << u"+0x10"_s << 12;
    QTest::newRow("prefix alone")      << u"$"_s << 12;
    QTest::newRow("0x alone")          << u"0x"_s << 12;
    QTest::newRow("sign alone")        << u"-"_s << 12;
    // Values beyond 32 bits fall back instead of wrapping.
    QTest::newRow("2147483648")        << u"2147483648"_s << 12;
    QTest::newRow("-2147483649")       << u"-2147483649"_s << 12;
    QTest::newRow("$100000000")        << u"$100000000"_s << 12;
    QTest::newRow("full-width digits") << u"１２"_s << 12;
    QTest::newRow("decimal point")     << u"1.0"_s << 12;
    // clang-format on
}

void TestPrefectures::parsePrefectureIndex()
{
    QFETCH(QString, text);
    QFETCH(qint32, index);
    QCOMPARE(::parsePrefectureIndex(text), index);
}

QTEST_APPLESS_MAIN(TestPrefectures)
#include "tst_prefectures.moc"
