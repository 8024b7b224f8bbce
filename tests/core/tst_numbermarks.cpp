#include "CopyShapes.h"
#include "Cp932Codec.h"
#include "NumberEntry.h"
#include "NumberMarks.h"
#include "PostalDictionary.h"
#include "TextForms.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Every place that reads the digits and hyphens of a number, side by side, so that none of them can
// take a mark the others do not.
class TestNumberMarks : public QObject
{
    Q_OBJECT

private slots:
    void marks_data();
    void marks();
    void digits_data();
    void digits();
};

// Each mark stands once after a katakana word and before a digit, and once between two digits:
// "ヒ{mark}1{mark}２". A number input takes a long vowel mark beside one digit for a hyphen; the width
// forms, which convert free text, only one between digits. The marks are written as escapes, as most
// look alike.
void TestNumberMarks::marks_data()
{
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<QString>("numberEntry");
    QTest::addColumn<QString>("withoutHyphens");
    QTest::addColumn<bool>("postalHyphen"); // "100{mark}０００５" is a postal code
    QTest::addColumn<QString>("fullWidth");
    QTest::addColumn<QString>("halfWidth");

    // clang-format off
    QTest::newRow("U+002D hyphen-minus")
        << QChar(u'\u002D') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2010 hyphen")
        << QChar(u'\u2010') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\u2010１\u2010２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2011 non-breaking hyphen")
        << QChar(u'\u2011') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2012 figure dash")
        << QChar(u'\u2012') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2013 en dash")
        << QChar(u'\u2013') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2014 em dash")
        << QChar(u'\u2014') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2015 horizontal bar")
        << QChar(u'\u2015') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\u2015１\u2015２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+2212 minus sign")
        << QChar(u'\u2212') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+FF0D full-width hyphen-minus")
        << QChar(u'\uFF0D') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\uFF0D１\uFF0D２"_s << u"ﾋ-1-2"_s;
    QTest::newRow("U+30FC long vowel mark")
        << QChar(u'\u30FC') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\u30FC１\uFF0D２"_s << u"ﾋ\uFF701-2"_s;
    QTest::newRow("U+FF70 half-width long vowel mark")
        << QChar(u'\uFF70') << u"ヒ-1-2"_s << u"ヒ12"_s << true << u"ヒ\u30FC１\uFF0D２"_s << u"ﾋ\uFF701-2"_s;

    // Their neighbours, and the marks they are mistaken for, are no hyphens anywhere.
    QTest::newRow("U+002E full stop")
        << QChar(u'\u002E') << u"ヒ.1.2"_s << u"ヒ.1.2"_s << false << u"ヒ\uFF0E１\uFF0E２"_s << u"ﾋ.1.2"_s;
    QTest::newRow("U+00AD soft hyphen")
        << QChar(u'\u00AD') << u"ヒ\u00AD1\u00AD2"_s << u"ヒ\u00AD1\u00AD2"_s << false
        << u"ヒ\u00AD１\u00AD２"_s << u"ﾋ\u00AD1\u00AD2"_s;
    QTest::newRow("U+2016 double vertical line")
        << QChar(u'\u2016') << u"ヒ\u20161\u20162"_s << u"ヒ\u20161\u20162"_s << false
        << u"ヒ\u2016１\u2016２"_s << u"ﾋ\u20161\u20162"_s;
    QTest::newRow("U+2043 hyphen bullet")
        << QChar(u'\u2043') << u"ヒ\u20431\u20432"_s << u"ヒ\u20431\u20432"_s << false
        << u"ヒ\u2043１\u2043２"_s << u"ﾋ\u20431\u20432"_s;
    QTest::newRow("U+2213 minus-or-plus sign")
        << QChar(u'\u2213') << u"ヒ\u22131\u22132"_s << u"ヒ\u22131\u22132"_s << false
        << u"ヒ\u2213１\u2213２"_s << u"ﾋ\u22131\u22132"_s;
    QTest::newRow("U+301C wave dash")
        << QChar(u'\u301C') << u"ヒ\u301C1\u301C2"_s << u"ヒ\u301C1\u301C2"_s << false
        << u"ヒ\u301C１\u301C２"_s << u"ﾋ\u301C1\u301C2"_s;
    QTest::newRow("U+30FB katakana middle dot")
        << QChar(u'\u30FB') << u"ヒ\u30FB1\u30FB2"_s << u"ヒ\u30FB1\u30FB2"_s << false
        << u"ヒ\u30FB１\u30FB２"_s << u"ﾋ\uFF651\uFF652"_s;
    QTest::newRow("U+30FD katakana iteration mark")
        << QChar(u'\u30FD') << u"ヒ\u30FD1\u30FD2"_s << u"ヒ\u30FD1\u30FD2"_s << false
        << u"ヒ\u30FD１\u30FD２"_s << u"ﾋ\u30FD1\u30FD2"_s;
    QTest::newRow("U+FE63 small hyphen-minus")
        << QChar(u'\uFE63') << u"ヒ\uFE631\uFE632"_s << u"ヒ\uFE631\uFE632"_s << false
        << u"ヒ\uFE63１\uFE63２"_s << u"ﾋ\uFE631\uFE632"_s;
    QTest::newRow("U+FF0E full-width full stop")
        << QChar(u'\uFF0E') << u"ヒ\uFF0E1\uFF0E2"_s << u"ヒ\uFF0E1\uFF0E2"_s << false
        << u"ヒ\uFF0E１\uFF0E２"_s << u"ﾋ.1.2"_s;
    QTest::newRow("U+FF6F half-width small tu")
        << QChar(u'\uFF6F') << u"ヒ\uFF6F1\uFF6F2"_s << u"ヒ\uFF6F1\uFF6F2"_s << false
        << u"ヒッ１ッ２"_s << u"ﾋ\uFF6F1\uFF6F2"_s;
    QTest::newRow("U+FF71 half-width a")
        << QChar(u'\uFF71') << u"ヒ\uFF711\uFF712"_s << u"ヒ\uFF711\uFF712"_s << false
        << u"ヒア１ア２"_s << u"ﾋ\uFF711\uFF712"_s;
    // clang-format on
}

void TestNumberMarks::marks()
{
    QFETCH(QChar, mark);
    QFETCH(QString, numberEntry);
    QFETCH(QString, withoutHyphens);
    QFETCH(bool, postalHyphen);
    QFETCH(QString, fullWidth);
    QFETCH(QString, halfWidth);

    const QString text = u"ヒ"_s + mark + u'1' + mark + u"２"_s;
    QCOMPARE(asciiNumberEntry(text), numberEntry);
    QCOMPARE(::withoutHyphens(text), withoutHyphens);
    QCOMPARE(normalizedPostalCode(u"100"_s + mark + u"０００５"_s), postalHyphen ? u"1000005"_s : QString());
    QCOMPARE(convertTextForm(text, TextForm::FullWidth), fullWidth);
    QCOMPARE(convertTextForm(text, TextForm::HalfWidth), halfWidth);

    // The full-width form keeps a hyphen only when code page 932 stores it as itself.
    if (postalHyphen && fullWidth.contains(mark)) {
        const std::optional<QByteArray> bytes = Cp932::encode(QString(mark));
        QVERIFY(bytes);
        QCOMPARE(Cp932::decode(*bytes), QString(mark));
    }
}

// The characters around the digits of both widths, and the digits of other kinds that Qt's own
// QChar::isDigit or QChar::digitValue would take.
void TestNumberMarks::digits_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("value"); // -1: no digit

    QTest::newRow("U+002F solidus") << QChar(u'/') << -1;
    QTest::newRow("0") << QChar(u'0') << 0;
    QTest::newRow("5") << QChar(u'5') << 5;
    QTest::newRow("9") << QChar(u'9') << 9;
    QTest::newRow("U+003A colon") << QChar(u':') << -1;
    QTest::newRow("U+FF0F full-width solidus") << QChar(u'\uFF0F') << -1;
    QTest::newRow("full-width 0") << QChar(u'０') << 0;
    QTest::newRow("full-width 7") << QChar(u'７') << 7;
    QTest::newRow("full-width 9") << QChar(u'９') << 9;
    QTest::newRow("U+FF1A full-width colon") << QChar(u'\uFF1A') << -1;
    QTest::newRow("U+0661 Arabic-Indic one") << QChar(u'\u0661') << -1;
    QTest::newRow("U+00B2 superscript two") << QChar(u'\u00B2') << -1;
    QTest::newRow("U+2460 circled one") << QChar(u'\u2460') << -1;
    QTest::newRow("U+3007 ideographic zero") << QChar(u'\u3007') << -1;
}

void TestNumberMarks::digits()
{
    QFETCH(QChar, character);
    QFETCH(int, value);
    const bool digit = value >= 0;
    const QString ascii = digit ? QString(QChar(u'0' + value)) : QString(character);

    QCOMPARE(numberDigitValue(character), value);
    QCOMPARE(asciiNumberEntry(QString(character)), ascii);
    QCOMPARE(::withoutHyphens(QString(character)), ascii);
    QCOMPARE(normalizedPostalCode(u"100000"_s + character), digit ? u"100000"_s + ascii : QString());

    // A long vowel mark takes its neighbours for digits by the same rule in every place.
    QCOMPARE(asciiNumberEntry(u"\u30FC"_s, character), digit ? u"-"_s : u"\u30FC"_s);
    QCOMPARE(::withoutHyphens(character + u"\u30FC"_s), digit ? ascii : ascii + u"\u30FC"_s);
    const QString between = character + u"\u30FC"_s + character;
    QCOMPARE(convertTextForm(between, TextForm::HalfWidth).contains(u'-'), digit);
    QCOMPARE(convertTextForm(between, TextForm::FullWidth).contains(u'\uFF0D'), digit);
}

QTEST_APPLESS_MAIN(TestNumberMarks)
#include "tst_numbermarks.moc"
