/*
 * Checks three text shapes made for copying: withoutHyphens strips hyphen-like marks,
 * postalCodeWithMark puts 〒 before the postal code, and postalAddressLine joins code, prefecture
 * name and address lines into one line. Two local helpers build a PersonalData with only the
 * fields a row needs, and workedExample supplies the fully filled case.
 */
#include "CopyShapes.h"
#include "WorkedExample.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCopyShapes : public QObject
{
    Q_OBJECT

private slots:
    void withoutHyphens_data();
    void withoutHyphens();
    void postalCodeWithMark_data();
    void postalCodeWithMark();
    void postalAddressLine_data();
    void postalAddressLine();
};

namespace {

// Builds a record with only the two postal code parts set; every other field keeps its default.
PersonalData postal(const QString &first, const QString &second)
{
    PersonalData data;
    data.postalCodeFirst = first;
    data.postalCodeLast = second;
    return data;
}

// Adds the prefecture number and both address lines to postal(). The rows use 12, which the
// expected text shows as 東京都, and -1 for no prefecture.
PersonalData address(const QString &first, const QString &second, qint32 prefecture, const QString &line1,
                     const QString &line2)
{
    PersonalData data = postal(first, second);
    data.prefecture = prefecture;
    data.addressLine1 = line1;
    data.addressLine2 = line2;
    return data;
}

} // namespace

// Look-alikes are written as escapes: U+FF0D full-width hyphen-minus, U+2212 minus, U+2010 hyphen,
// U+30FC long vowel mark.
void TestCopyShapes::withoutHyphens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("postal code") << u"100-0005"_s << u"1000005"_s;
    QTest::newRow("telephone") << u"03-1234-5678"_s << u"0312345678"_s;
    QTest::newRow("full-width telephone") << u"０３\uFF0D１２３４\uFF0D５６７８"_s << u"0312345678"_s;
    // The long vowel mark is dropped only between digits; the row for センター shows it kept inside a
    // word.
    QTest::newRow("long vowel marks between digits") << u"０３\u30FC１２３４\u30FC５６７８"_s << u"0312345678"_s;
    QTest::newRow("minus and hyphen") << u"03\u22121234\u20105678"_s << u"0312345678"_s;
    // The 〒 copy of an empty code is "-", and stripping that leaves an empty string, not a stray
    // mark.
    QTest::newRow("the 〒 copy of an empty code") << u"-"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    // Only hyphen-like marks go: parentheses, spaces and the text after the number stay where they
    // were.
    QTest::newRow("other characters stay") << u"(03) 1234-5678 内線12"_s << u"(03) 12345678 内線12"_s;
    QTest::newRow("long vowel mark in a word stays") << u"センター"_s << u"センター"_s;
}

void TestCopyShapes::withoutHyphens()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(::withoutHyphens(text), expected);
}

void TestCopyShapes::postalCodeWithMark_data()
{
    QTest::addColumn<PersonalData>("data");
    QTest::addColumn<QString>("expected");
    QTest::newRow("worked example") << workedExample() << u"〒100-0005"_s;
    QTest::newRow("no code: no lone mark") << postal({}, {}) << QString();
    // The hyphen appears only when both parts are filled, so a single part is printed after the
    // mark on its own.
    QTest::newRow("first part only: no dangling hyphen") << postal(u"100"_s, {}) << u"〒100"_s;
    QTest::newRow("second part only") << postal({}, u"0005"_s) << u"〒0005"_s;
    QTest::newRow("full-width kept as typed") << postal(u"１００"_s, u"０００５"_s) << u"〒１００-０００５"_s;
    // Parts made only of a half-width or an ideographic space count as empty, so no mark is
    // printed.
    QTest::newRow("blank parts count as empty") << postal(u" "_s, u"\u3000"_s) << QString();
}

void TestCopyShapes::postalCodeWithMark()
{
    QFETCH(PersonalData, data);
    QFETCH(QString, expected);
    QCOMPARE(::postalCodeWithMark(data), expected);
}

void TestCopyShapes::postalAddressLine_data()
{
    QTest::addColumn<PersonalData>("data");
    QTest::addColumn<QString>("expected");
    const QString line1 = u"千代田区1-1"_s;
    const QString line2 = u"コーポ201"_s;
    QTest::newRow("worked example") << workedExample() << u"〒100-0005 東京都千代田区1-1 コーポ201"_s;
    QTest::newRow("no postal code: no lone mark")
        << address({}, {}, 12, line1, line2) << u"東京都千代田区1-1 コーポ201"_s;
    QTest::newRow("no building") << address(u"100"_s, u"0005"_s, 12, line1, {}) << u"〒100-0005 東京都千代田区1-1"_s;
    QTest::newRow("no prefecture") << address(u"100"_s, u"0005"_s, -1, line1, line2)
                                   << u"〒100-0005 千代田区1-1 コーポ201"_s;
    QTest::newRow("prefecture alone") << address({}, {}, 12, {}, {}) << u"東京都"_s;
    QTest::newRow("building alone") << address({}, {}, -1, {}, line2) << line2;
    QTest::newRow("nothing") << PersonalData() << QString();
    QTest::newRow("blanks at the ends are not doubled")
        << address(u" 100"_s, u"0005 "_s, 12, u" 千代田区1-1 "_s, u"\u3000コーポ201 "_s)
        << u"〒100-0005 東京都 千代田区1-1 コーポ201"_s;
    QTest::newRow("blanks inside a part stay")
        << address({}, {}, 12, u"千代田区  1-1"_s, {}) << u"東京都千代田区  1-1"_s;
    // Full-width digits and the full-width hyphen are kept as typed, while the separator between
    // the code parts stays a half-width "-".
    QTest::newRow("full-width input kept") << address(u"１００"_s, u"０００５"_s, 12, u"千代田区１－１"_s, line2)
                                           << u"〒１００-０００５ 東京都千代田区１－１ コーポ201"_s;
}

void TestCopyShapes::postalAddressLine()
{
    QFETCH(PersonalData, data);
    QFETCH(QString, expected);
    QCOMPARE(::postalAddressLine(data), expected);
}

QTEST_APPLESS_MAIN(TestCopyShapes)
#include "tst_copyshapes.moc"
