/*
 * Checks the postal code dictionary and the helpers around it. PostalDictionary reads a dictionary
 * file in EUC-JP on its first lookup and keeps it in memory, and findPostalDictionary chooses
 * which file to use from the executable's path. normalizedPostalCode and postalCodeInText turn
 * typed or pasted text into a seven-digit code, and splitAddress cuts a prefecture off the front
 * of an address. The lookup rows run against a small fixture whose encoding is checked first,
 * since every lookup expectation depends on it.
 */
#include "AppError.h"
#include "PostalDictionary.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// EUC-JP, unsorted, with comments, one CR LF line, and lines that are no entries.
const QString Fixture = QStringLiteral(TEGARU_TEST_DATA "/zipcode.jisyo");

} // namespace

class TestPostalDictionary : public QObject
{
    Q_OBJECT

private slots:
    void fixtureIsEucJp();
    void lookup_data();
    void lookup();
    void readsOnFirstLookupOnly();
    void unreadableFile();
    void findsDictionary();
    void normalize_data();
    void normalize();
    void wholeCode_data();
    void wholeCode();
    void split_data();
    void split();
};

void TestPostalDictionary::fixtureIsEucJp()
{
    // 東 is C5 EC in EUC-JP; the same file read as UTF-8 would fail every lookup below.
    QFile file(Fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes of the entry for 1000005 are searched, so this fails if the fixture is ever
    // saved in another encoding.
    QVERIFY(file.readAll().contains("1000005 /\xc5\xec\xb5\xfe\xc5\xd4"));
}

void TestPostalDictionary::lookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("one address") << u"1000005"_s << QStringList{u"東京都千代田区丸の内"_s};
    // A code with several entries returns them all, in the order the file lists them.
    QTest::newRow("several, in the file's order")
        << u"0100101"_s << QStringList{u"秋田県潟上市天王"_s, u"秋田県潟上市天王追分"_s, u"秋田県潟上市天王上北野"_s};
    QTest::newRow("line ending in CR LF") << u"0600000"_s << QStringList{u"北海道札幌市中央区"_s};
    // lookup does not check that the address starts with a known prefecture.
    QTest::newRow("unknown prefecture still found") << u"9990000"_s << QStringList{u"蝦夷共和国箱館五稜郭"_s};
    QTest::newRow("only in a comment") << u"1000001"_s << QStringList();
    QTest::newRow("not in the file") << u"5555555"_s << QStringList();
    // A line with the code but without slashes gives no addresses.
    QTest::newRow("entry without slashes is none") << u"2000000"_s << QStringList();
    // lookup matches the key exactly: it neither pads nor converts digit widths, which is left to
    // normalizedPostalCode.
    QTest::newRow("six digits are no code") << u"123456"_s << QStringList();
    QTest::newRow("full-width digits are for normalizedPostalCode") << u"１０００００５"_s << QStringList();
}

void TestPostalDictionary::lookup()
{
    QFETCH(QString, code);
    QFETCH(QStringList, addresses);
    PostalDictionary dictionary(Fixture);
    QCOMPARE(dictionary.lookup(code), addresses);
}

void TestPostalDictionary::readsOnFirstLookupOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"SKK-JISYO.zipcode"_s);
    // A copy is used so that it can be deleted below without touching the fixture.
    QVERIFY(QFile::copy(Fixture, path));

    PostalDictionary dictionary(path);
    // Construction alone reads nothing; isLoaded turns true only once a lookup has read the file.
    QVERIFY(!dictionary.isLoaded());
    QCOMPARE(dictionary.lookup(u"1000005"_s).size(), 1);
    QVERIFY(dictionary.isLoaded());

    // Later lookups answer from memory: the file is not read again.
    QVERIFY(QFile::remove(path));
    QCOMPARE(dictionary.lookup(u"0100101"_s).size(), 3);
}

void TestPostalDictionary::unreadableFile()
{
    PostalDictionary dictionary(u"/nonexistent/SKK-JISYO.zipcode"_s);
    QVERIFY(!dictionary.isLoaded());
    // The error comes from lookup, not from the constructor.
    QVERIFY_THROWS_EXCEPTION(AppError, dictionary.lookup(u"1000005"_s));
    // A second lookup tries the file again and names it.
    try {
        dictionary.lookup(u"1000005"_s);
        QFAIL("a missing dictionary must be reported, not read as empty");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"郵便番号辞書 /nonexistent/SKK-JISYO.zipcode を読めません"_s);
    }
    // A failed read never marks the dictionary as loaded, which is why the second lookup tried the
    // file again.
    QVERIFY(!dictionary.isLoaded());
}

void TestPostalDictionary::findsDictionary()
{
    QTemporaryDir dir;
    const QString executable = dir.filePath(u"tegaru-copy"_s);
    const QString installed = QString::fromLatin1(DebianPostalDictionaryPath);
    // The expected answer depends on whether the system-wide dictionary exists on the test
    // machine, so the test holds with or without it; the executable itself need not exist.
    QCOMPARE(findPostalDictionary(executable), QFile::exists(installed) ? installed : QString());

    // A directory of that name is no dictionary; a file beside the executable wins.
    QVERIFY(QDir(dir.path()).mkdir(u"SKK-JISYO.zipcode"_s));
    QCOMPARE(findPostalDictionary(executable), QFile::exists(installed) ? installed : QString());
    QVERIFY(QDir(dir.path()).rmdir(u"SKK-JISYO.zipcode"_s));
    QVERIFY(QFile::copy(Fixture, dir.filePath(u"SKK-JISYO.zipcode"_s)));
    QCOMPARE(findPostalDictionary(executable), dir.filePath(u"SKK-JISYO.zipcode"_s));

    // A program that cannot name its own folder takes no dictionary as its own: neither the working
    // directory's nor one in a folder that happens to bear the stand-in of an undecodable name.
    const QString standIn = dir.filePath(u"\uFFFD"_s);
    QVERIFY(QDir().mkdir(standIn));
    QVERIFY(QFile::copy(Fixture, standIn + u"/SKK-JISYO.zipcode"_s));
    // The guard restores the working directory even when a failing check returns early from this
    // function.
    const auto restore = qScopeGuard([working = QDir::currentPath()] { QDir::setCurrent(working); });
    // The working directory now holds the dictionary copied above, so any fallback to it would
    // show in the results.
    QVERIFY(QDir::setCurrent(dir.path()));
    for (const QString &unknown : {QString(), u"tegaru-copy"_s, standIn + u"/tegaru-copy"_s})
        QCOMPARE(findPostalDictionary(unknown), QFile::exists(installed) ? installed : QString());
}

void TestPostalDictionary::normalize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("seven digits") << u"1000005"_s << u"1000005"_s;
    QTest::newRow("full-width digits") << u"１０００００５"_s << u"1000005"_s;
    QTest::newRow("mixed widths") << u"１00０005"_s << u"1000005"_s;
    // A separator is accepted in four forms, but only one of them and only between the third and
    // fourth digit.
    QTest::newRow("hyphen-minus") << u"100\u002D0005"_s << u"1000005"_s;
    QTest::newRow("full-width hyphen") << u"１００\uFF0D０００５"_s << u"1000005"_s;
    QTest::newRow("minus sign") << u"100\u22120005"_s << u"1000005"_s;
    QTest::newRow("long vowel mark") << u"100\u30FC0005"_s << u"1000005"_s;
    // Anything but exactly seven digits once that separator is removed gives an empty string.
    QTest::newRow("six digits") << u"100000"_s << QString();
    QTest::newRow("eight digits") << u"10000055"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("hyphen in the wrong place") << u"10\u002D00005"_s << QString();
    QTest::newRow("two hyphens") << u"100\u002D\u002D0005"_s << QString();
    QTest::newRow("space between the parts") << u"100\u00200005"_s << QString();
    // Unlike postalCodeInText, normalizedPostalCode takes no postal mark.
    QTest::newRow("postal mark") << u"〒1000005"_s << QString();
    // Only ASCII and full-width digits count; digits of other scripts are rejected.
    QTest::newRow("other digits") << u"١٠٠٠٠٠٥"_s << QString();
    QTest::newRow("letters") << u"100000O"_s << QString();
}

void TestPostalDictionary::normalize()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QCOMPARE(normalizedPostalCode(typed), code);
}

void TestPostalDictionary::wholeCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("seven digits") << u"1000005"_s << u"1000005"_s;
    QTest::newRow("with its hyphen") << u"100-0005"_s << u"1000005"_s;
    // At most one postal mark, in either of its forms, may lead the code, and blanks of any width,
    // including CR LF, may surround it.
    QTest::newRow("behind the postal mark") << u"〒100-0005"_s << u"1000005"_s;
    QTest::newRow("behind the circled postal mark") << u"\u3036100-0005"_s << u"1000005"_s;
    QTest::newRow("mark, space, full width") << u"〒\u3000１００－０００５"_s << u"1000005"_s;
    QTest::newRow("as a spreadsheet cell") << u" 100-0005\r\n"_s << u"1000005"_s;
    QTest::newRow("long vowel mark of an input method") << u"１００\u30FC０００５"_s << u"1000005"_s;
    QTest::newRow("mark alone") << u"〒"_s << QString();
    QTest::newRow("two marks") << u"〒〒100-0005"_s << QString();
    QTest::newRow("mark after the code") << u"100-0005〒"_s << QString();
    // Any other text around the code rejects the whole cell, so text is taken only when it is
    // nothing but a code.
    QTest::newRow("with an address") << u"〒100-0005 東京都"_s << QString();
    QTest::newRow("part of a code") << u"100"_s << QString();
    QTest::newRow("eight digits") << u"10000051"_s << QString();
    QTest::newRow("telephone number") << u"03-1234-5678"_s << QString();
}

void TestPostalDictionary::wholeCode()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(postalCodeInText(text), code);
}

void TestPostalDictionary::split_data()
{
    QTest::addColumn<QString>("address");
    // prefecture is an index, 12 for 東京都 as in prefectureName, or -1 when the address starts with
    // no known prefecture, in which case rest is the whole address.
    QTest::addColumn<int>("prefecture");
    QTest::addColumn<QString>("rest");
    QTest::newRow("Tokyo") << u"東京都千代田区丸の内"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("first") << u"北海道札幌市中央区"_s << 0 << u"札幌市中央区"_s;
    QTest::newRow("last") << u"沖縄県那覇市"_s << 46 << u"那覇市"_s;
    QTest::newRow("four characters") << u"神奈川県横浜市"_s << 13 << u"横浜市"_s;
    // 京都府 must give 25, not the index of 東京都, whose name also contains 京都.
    QTest::newRow("Kyoto is not Tokyo") << u"京都府京都市"_s << 25 << u"京都市"_s;
    // Index 14 follows the table's own order, which differs from JIS order here.
    QTest::newRow("Yamanashi out of JIS order") << u"山梨県甲府市"_s << 14 << u"甲府市"_s;
    QTest::newRow("prefecture only") << u"東京都"_s << 12 << QString();
    QTest::newRow("unknown prefecture") << u"蝦夷共和国箱館五稜郭"_s << -1 << u"蝦夷共和国箱館五稜郭"_s;
    // The full name with its suffix must match; 東京 alone is not enough.
    QTest::newRow("name without its suffix") << u"東京千代田区"_s << -1 << u"東京千代田区"_s;
}

void TestPostalDictionary::split()
{
    QFETCH(QString, address);
    QFETCH(int, prefecture);
    QFETCH(QString, rest);
    const SplitAddress split = splitAddress(address);
    QCOMPARE(split.prefecture, prefecture);
    QCOMPARE(split.rest, rest);
}

QTEST_APPLESS_MAIN(TestPostalDictionary)
#include "tst_postaldictionary.moc"
