/*
 * Checks two text helpers against tables of cases: applicationTitle turns the path of an
 * executable into a window title, and defaultErrorText ends an error message with a full stop.
 * Each data method fills rows that the slot of the same name fetches and compares.
 */
#include "ApplicationTitle.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestApplicationTitle : public QObject
{
    Q_OBJECT

private slots:
    void title_data();
    void title();
    void errorText_data();
    void errorText();
};

void TestApplicationTitle::title_data()
{
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("Linux build") << u"/opt/tegaru/tegaru-copy"_s << u"tegaru-copy"_s;
    QTest::newRow("Windows name") << u"C:\\Tools\\TegaruCopy.exe"_s << u"Tegarucopy"_s;
    QTest::newRow("everything from the first dot goes") << u"/x/My.App.v2.exe"_s << u"My"_s;
    // Together with the Windows row, this pins the case rule: the first letter stays as it is and
    // the rest is lowered, so "tEGARU" gives "tegaru" and "TegaruCopy" gives "Tegarucopy".
    QTest::newRow("first letter kept as it is") << u"/x/tEGARU"_s << u"tegaru"_s;
    QTest::newRow("Japanese name") << u"/x/てがるコピー帳.exe"_s << u"てがるコピー帳"_s;
    QTest::newRow("one letter") << u"/x/T.exe"_s << u"T"_s;
}

void TestApplicationTitle::title()
{
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(applicationTitle(executable), title);
}

void TestApplicationTitle::errorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("Japanese gains a full stop")
        << u"クリップボードを開くことができません"_s << u"クリップボードを開くことができません."_s;
    QTest::newRow("path at the end") << u"/x/Setting.ini に書き込めません"_s << u"/x/Setting.ini に書き込めません."_s;
    QTest::newRow("letter") << u"Disk full"_s << u"Disk full."_s;
    QTest::newRow("already a full stop") << u"Done."_s << u"Done."_s;
    // A last character that sorts at or before '.' ('!' is 0x21, '-' is 0x2D, '.' is 0x2E) gets
    // nothing added, while '/' at 0x2F, any letter and any Japanese character gain a full stop.
    QTest::newRow("exclamation sorts before '.'") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("hyphen sorts before '.'") << u"a-"_s << u"a-"_s;
    QTest::newRow("slash sorts after '.'") << u"a/"_s << u"a/."_s;
    // An empty message must not turn into a lone full stop.
    QTest::newRow("empty stays empty") << QString() << QString();
}

void TestApplicationTitle::errorText()
{
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(defaultErrorText(message), text);
}

QTEST_APPLESS_MAIN(TestApplicationTitle)
#include "tst_applicationtitle.moc"
