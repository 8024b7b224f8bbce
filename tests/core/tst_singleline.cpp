/*
 * Tests singleLineEntry, which turns pasted text into one line, given whether text already stands
 * before and after the insertion point. In these rows each run of line breaks of any kind (LF, CR,
 * CR LF, U+2028, U+2029, U+0085, vertical tab, form feed) becomes one space. Spaces next to a
 * break are kept, and tabs are left as they are. A run at the start or end of the pasted text
 * becomes a space only when text lies on that side, and is dropped otherwise.
 */
#include "SingleLine.h"

#include <QTest>

using namespace Qt::StringLiterals;

// What a pasted text becomes in a value that holds one line.
class TestSingleLine : public QObject
{
    Q_OBJECT

private slots:
    void entry_data();
    void entry();
};

void TestSingleLine::entry_data()
{
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("textBefore");
    QTest::addColumn<bool>("textAfter");
    QTest::addColumn<QString>("entered");

    QTest::newRow("one line as it is") << u"千代田区1-1"_s << false << false << u"千代田区1-1"_s;
    QTest::newRow("two lines, LF") << u"東京都千代田区\n丸の内1-1"_s << false << false << u"東京都千代田区 丸の内1-1"_s;
    QTest::newRow("two lines, CR LF") << u"東京都千代田区\r\n丸の内1-1"_s << false << false
                                      << u"東京都千代田区 丸の内1-1"_s;
    QTest::newRow("old Mac CR") << u"a\rb"_s << false << false << u"a b"_s;
    // CR LF, CR LF, LF form one run, so the three breaks give a single space.
    QTest::newRow("blank line between: one space") << u"a\r\n\r\n\nb"_s << false << false << u"a b"_s;
    QTest::newRow("spaces around a break stay") << u"a \n b"_s << false << false << u"a   b"_s;
    QTest::newRow("Unicode separators") << u"a\u2028b\u2029c\u0085d\vf\fg"_s << false << false << u"a b c d f g"_s;
    QTest::newRow("cell of a spreadsheet") << u"090-1234-5678\r\n"_s << false << false << u"090-1234-5678"_s;
    // The leading break is dropped since nothing stands before it, even though text follows.
    QTest::newRow("break in front, nothing before") << u"\nabc"_s << false << true << u"abc"_s;
    QTest::newRow("break in front of text already there") << u"\nabc"_s << true << false << u" abc"_s;
    QTest::newRow("break at the end, text after") << u"abc\n"_s << false << true << u"abc "_s;
    // Text on both sides turns a break alone into one space; with text on one side only, as in the
    // next row, it vanishes.
    QTest::newRow("break alone between two texts") << u"\r\n"_s << true << true << u" "_s;
    QTest::newRow("break alone at an end") << u"\n"_s << true << false << QString();
    QTest::newRow("breaks alone into nothing") << u"\n\n"_s << false << false << QString();
    QTest::newRow("tab is no line break") << u"a\tb"_s << false << false << u"a\tb"_s;
    QTest::newRow("empty") << QString() << true << true << QString();
}

void TestSingleLine::entry()
{
    QFETCH(QString, inserted);
    QFETCH(bool, textBefore);
    QFETCH(bool, textAfter);
    QFETCH(QString, entered);
    QCOMPARE(singleLineEntry(inserted, textBefore, textAfter), entered);
}

QTEST_APPLESS_MAIN(TestSingleLine)
#include "tst_singleline.moc"
