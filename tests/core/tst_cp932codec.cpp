/*
 * Checks the Cp932 codec. Two exhaustive tests compare every byte sequence and every code point
 * with Windows' tables from shared test data, and each skips when its table is absent.
 * Table-driven rows then pin decode, encode, the position and code point at which encode refuses,
 * and byteLength. The rows expect decoding to give U+FFFD for bytes with no character. Encoding is
 * expected to return nothing and report the first character it cannot write. initTestCase stops
 * the run at once if Cp932::isAvailable() is false.
 */
#include "Cp932Codec.h"

#include "Literals.h"
#include <QDir>
#include <QFile>
#include <QHash>

#include <QTest>

using namespace Qt::StringLiterals;

// Windows' own tables of code page 932 live outside the project; the exhaustive comparisons run
// only where they are present.
static const QString WindowsTables = QStringLiteral(TEGARU_SHARED_TESTDATA "/cp932-windows7");

class TestCp932Codec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodeMatchesWindows();
    void encodeMatchesWindowsWithoutBestFit();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void encodeRefuses_data();
    void encodeRefuses();
    void byteLength_data();
    void byteLength();

private:
    // Reads "0xAAAA\t0xBBBB" lines into pairs of numbers.
    static QList<std::pair<quint32, quint32>> readTable(const QString &name);
    // A value above 0xFF becomes its lead byte followed by its trail byte, and any other value
    // becomes one byte. So 0x8140 gives "\x81\x40", and 0 gives a single zero byte.
    static QByteArray bytesOf(quint32 value);
};

void TestCp932Codec::initTestCase()
{
    QVERIFY2(Cp932::isAvailable(), "Qt has no windows-31j converter: is it built with ICU?");
}

// A file that cannot be opened gives an empty list, which each caller takes as its cue to skip.
// Blank lines, '#' lines, lines with fewer than two tab-separated fields and fields that do not
// read as hexadecimal are passed over.
QList<std::pair<quint32, quint32>> TestCp932Codec::readTable(const QString &name)
{
    QList<std::pair<quint32, quint32>> rows;
    QFile file(WindowsTables + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2)
            continue;
        bool ok1 = false;
        bool ok2 = false;
        const quint32 a = fields[0].toUInt(&ok1, 16);
        const quint32 b = fields[1].toUInt(&ok2, 16);
        if (ok1 && ok2)
            rows.append({a, b});
    }
    return rows;
}

QByteArray TestCp932Codec::bytesOf(quint32 value)
{
    QByteArray bytes;
    if (value > 0xFF)
        bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
    return bytes;
}

void TestCp932Codec::decodeMatchesWindows()
{
    const auto table = readTable(u"cp932_to_utf16-win32-windows7.txt"_s);
    if (table.isEmpty())
        QSKIP("Windows code page 932 comparisons (../shared/testdata absent)");

    // Maps each byte sequence in the table to the UTF-16 unit that Windows decodes it to.
    QHash<QByteArray, char16_t> windows;
    for (const auto &[bytes, unit] : table)
        windows.insert(bytesOf(bytes), static_cast<char16_t>(unit));

    // Single bytes that the strict table leaves out but Windows reads as private-use characters,
    // which its encoder writes back as those bytes.
    const QHash<QByteArray, char16_t> privateUse = {
        {"\xa0", u'\uF8F0'}, {"\xfd", u'\uF8F1'}, {"\xfe", u'\uF8F2'}, {"\xff", u'\uF8F3'}};

    // Every single byte and every pair that starts with a lead byte: either Windows' character
    // or, where Windows accepts nothing, the replacement character.
    QList<QByteArray> sequences;
    // Builds every byte from 1 to 0xFF that is not a lead byte on its own, then every lead byte
    // from 0x81 to 0xFC paired with every trail byte from 0x40 to 0xFC. Zero is left out of this
    // loop.
    for (int b = 1; b <= 0xFF; ++b) {
        if (!Cp932::isLeadByte(static_cast<unsigned char>(b)))
            sequences.append(QByteArray(1, static_cast<char>(b)));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!Cp932::isLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (Cp932::isTrailByte(static_cast<unsigned char>(trail)))
                sequences.append(QByteArray(1, static_cast<char>(lead)) + static_cast<char>(trail));
        }
    }
    int compared = 0;
    for (const QByteArray &seq : sequences) {
        const QString got = Cp932::decode(seq);
        const auto it = windows.constFind(seq);
        // The expected text is Windows' character if the table has the sequence, else one of the
        // four private-use characters, else U+FFFD.
        const QString want = it != windows.cend() ? QString(QChar(*it))
            : privateUse.contains(seq)            ? QString(QChar(privateUse.value(seq)))
                                                  : QString(QChar::ReplacementCharacter);
        if (got != want) {
            QFAIL(qPrintable(u"bytes %1 decode to %2, Windows gives %3"_s.arg(
                QString::fromLatin1(seq.toHex(' ')), QString::fromLatin1(got.toUtf8().toHex(' ')),
                QString::fromLatin1(want.toUtf8().toHex(' ')))));
        }
        // Counts only sequences found in Windows' table. Matching the table's size proves that
        // isLeadByte and isTrailByte generated every sequence Windows knows, with none missed.
        compared += it != windows.cend();
    }
    QCOMPARE(compared, windows.size());
}

void TestCp932Codec::encodeMatchesWindowsWithoutBestFit()
{
    const auto table = readTable(u"utf16_to_cp932-win32_wnbfc-windows7.txt"_s);
    if (table.isEmpty())
        QSKIP("Windows code page 932 comparisons (../shared/testdata absent)");

    // Maps each UTF-16 unit to the bytes Windows writes for it. NUL is added so that U+0000 is
    // expected to encode to one zero byte.
    QHash<char16_t, QByteArray> windows;
    for (const auto &[unit, bytes] : table)
        windows.insert(static_cast<char16_t>(unit), bytesOf(bytes));
    windows.insert(u'\0', QByteArray(1, '\0'));
    // What Linux input methods type for the code page's symbols is stored as those symbols.
    const std::pair<char16_t, char16_t> typed[] = {
        {u'\u301C', u'\uFF5E'}, {u'\u2212', u'\uFF0D'}, {u'\u2016', u'\u2225'}, {u'\u2014', u'\u2015'},
        {u'\u00A2', u'\uFFE0'}, {u'\u00A3', u'\uFFE1'}, {u'\u00AC', u'\uFFE2'},
    };
    // Each typed character must not already have bytes of its own in Windows' table. It then takes
    // the bytes of the symbol it stands for, so U+301C is expected to give the bytes of U+FF5E.
    for (const auto &[from, to] : typed) {
        QVERIFY(!windows.contains(from));
        windows.insert(from, windows.value(to));
    }

    // Runs through every code point except the surrogates. Those above 0xFFFF are built as a
    // surrogate pair, so the codec sees one whole character.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        // Not fromUcs4: it would take U+FEFF for a byte order mark and drop it.
        const QChar units[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
        const QString text =
            QChar::requiresSurrogates(c) ? QString(units, 2) : QString(QChar(static_cast<char16_t>(c)));
        // Starts at {-1, 0}, so a refusal that never fills in the failure cannot pass the
        // comparisons.
        Cp932::EncodeFailure failure{-1, 0};
        const std::optional<QByteArray> got = Cp932::encode(text, &failure);
        // A char16_t key cannot hold a code point above 0xFFFF, so every such character is
        // expected to be refused.
        const auto it = c <= 0xFFFF ? windows.constFind(static_cast<char16_t>(c)) : windows.cend();
        if (it == windows.cend()) {
            if (got)
                QFAIL(qPrintable(u"U+%1 encodes to %2, Windows has no bytes for it"_s.arg(uint(c), 4, 16, QChar(u'0'))
                                     .arg(QString::fromLatin1(got->toHex(' ')))));
            // The text is a single character, so a refusal must point at position 0 and name that
            // code point.
            QCOMPARE(failure.position, 0);
            QCOMPARE(failure.codePoint, c);
        } else if (!got || *got != *it) {
            QFAIL(qPrintable(u"U+%1 encodes to %2, Windows gives %3"_s.arg(uint(c), 4, 16, QChar(u'0'))
                                 .arg(got ? QString::fromLatin1(got->toHex(' ')) : u"nothing"_s,
                                      QString::fromLatin1(it->toHex(' ')))));
        }
    }
}

void TestCp932Codec::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    // The bytes 0x5C and 0x7E must read as backslash and tilde, not as the yen sign and overline.
    QTest::newRow("ASCII with backslash and tilde") << QByteArray("C:\\~x") << u"C:\\~x"_s;
    QTest::newRow("kana and kanji") << QByteArray("\x82\xc4\x82\xaa\x82\xe9\x83\x52\x83\x73\x81\x5b\x92\xa0")
                                    << u"てがるコピー帳"_s;
    QTest::newRow("half-width katakana") << QByteArray("\xb6\xde\xc5") << u"ｶﾞﾅ"_s;
    QTest::newRow("control bytes ICU rotates") << QByteArray("\x1a\x1c\x7f") << u"\u001A\u001C\u007F"_s;
    QTest::newRow("0x80 as Windows reads it") << QByteArray("a\x80z") << u"a\u0080z"_s;
    // 0x80 after the lead byte 0x81 counts as a trail byte, and the pair decodes as one character.
    QTest::newRow("0x80 as a second byte") << QByteArray("\x81\x80") << u"÷"_s;
    QTest::newRow("wave dash byte pair") << QByteArray("\x81\x60") << u"\uFF5E"_s;
    QTest::newRow("NEC and IBM extensions") << QByteArray("\x87\x40\xfa\x40") << u"①ⅰ"_s;
    // A lead byte with no valid trail byte after it becomes one U+FFFD. The byte after it is then
    // read anew, which is why the space and 0x7F survive in the next two rows.
    QTest::newRow("lone lead byte at the end") << QByteArray("ab\x82") << u"ab\uFFFD"_s;
    QTest::newRow("lead byte before ASCII") << QByteArray("\x82 x") << u"\uFFFD x"_s;
    QTest::newRow("lead byte before 0x7F") << QByteArray("\x82\x7f") << u"\uFFFD\u007F"_s;
    QTest::newRow("single bytes Windows reads as private use") << QByteArray("\xa0"
                                                                             "a"
                                                                             "\xfd\xfe\xff")
                                                               << u"\uF8F0a\uF8F1\uF8F2\uF8F3"_s;
    // 0x85 0x40 is a well-formed pair with no character, so it gives a single U+FFFD for both
    // bytes, not two.
    QTest::newRow("pair with no character") << QByteArray("\x85\x40"
                                                          "a")
                                            << u"\uFFFDa"_s;
    // A zero byte in the middle must decode to U+0000 and must not end the text.
    QTest::newRow("NUL kept") << withNul("a\0b") << u"a\u0000b"_s;
}

void TestCp932Codec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cp932::decode(bytes), text);
}

void TestCp932Codec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("product name") << u"てがるコピー帳"_s
                                  << QByteArray("\x82\xc4\x82\xaa\x82\xe9\x83\x52\x83\x73\x81\x5b\x92\xa0");
    QTest::newRow("ideographic space") << u"\u3000"_s << QByteArray("\x81\x40");
    QTest::newRow("control characters ICU rotates") << u"a\u001A\u001C\u007Fz"_s << QByteArray("a\x1a\x1c\x7fz");
    QTest::newRow("U+0080") << u"\u0080"_s << QByteArray("\x80");
    // U+301C is stored as 0x81 0x60, the bytes that decode back to U+FF5E. A round trip therefore
    // gives the full-width form, not the typed one.
    QTest::newRow("wave dash typed on Linux") << u"〜"_s << QByteArray("\x81\x60");
    QTest::newRow("minus sign typed on Linux") << u"03−1234"_s
                                               << QByteArray("03\x81\x7c"
                                                             "1234");
    QTest::newRow("double vertical line") << u"\u2016"_s << QByteArray("\x81\x61");
    QTest::newRow("em dash") << u"\u2014"_s << QByteArray("\x81\x5c");
    QTest::newRow("cent pound not") << u"¢£¬"_s << QByteArray("\x81\x91\x81\x92\x81\xca");
    QTest::newRow("half-width katakana") << u"ｶﾞ"_s << QByteArray("\xb6\xde");
    QTest::newRow("private use as single bytes") << u"\uF8F0\uF8F3"_s << QByteArray("\xa0\xff");
}

void TestCp932Codec::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> got = Cp932::encode(text);
    QVERIFY(got.has_value());
    QCOMPARE(*got, bytes);
    // Each encode row also checks that byteLength agrees with the size of the bytes written.
    QCOMPARE(Cp932::byteLength(text), bytes.size());
}

void TestCp932Codec::encodeRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<uint>("codePoint");
    // Positions count UTF-16 units, while the code point is the whole character. So 𠮷 is reported
    // as 0x20BB7 at 0, and the emoji after 山田 is reported at 2.
    QTest::newRow("kanji outside JIS X 0208") << u"𠮷野家"_s << qsizetype(0) << 0x20BB7u;
    QTest::newRow("emoji after text") << u"山田😀"_s << qsizetype(2) << 0x1F600u;
    QTest::newRow("accented letter, no look-alike") << u"café"_s << qsizetype(3) << 0xE9u;
    QTest::newRow("yen sign, no backslash") << u"¥100"_s << qsizetype(0) << 0xA5u;
    // 0x7F is written as itself, and the refusal still points at the é that follows it, at
    // position 1.
    QTest::newRow("after an identity byte") << u"\u007F\u00E9"_s << qsizetype(1) << 0xE9u;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << qsizetype(0) << 0xD800u;
    // A mapping that ICU makes only by fallback must be refused, not written.
    QTest::newRow("private use ICU maps by fallback") << u"a\uF86F"_s << qsizetype(1) << 0xF86Fu;
    // A byte order mark at the start must be refused rather than silently dropped.
    QTest::newRow("byte order mark ICU would drop") << u"\uFEFFa"_s << qsizetype(0) << 0xFEFFu;
}

void TestCp932Codec::encodeRefuses()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, position);
    QFETCH(uint, codePoint);
    Cp932::EncodeFailure failure{-1, 0};
    QVERIFY(!Cp932::encode(text, &failure).has_value());
    QCOMPARE(failure.position, position);
    QCOMPARE(uint(failure.codePoint), codePoint);
}

void TestCp932Codec::byteLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("empty") << QString() << qsizetype(0);
    QTest::newRow("half-width digits") << u"123"_s << qsizetype(3);
    // Full-width characters count two bytes and half-width ones one, so "１2" gives 3.
    QTest::newRow("full-width digits") << u"１２"_s << qsizetype(4);
    QTest::newRow("mixed") << u"１2"_s << qsizetype(3);
    QTest::newRow("half-width katakana") << u"ｱｲｳｴｵ"_s << qsizetype(5);
    // A character encode would refuse still counts as two bytes. This emoji is one code point in
    // two UTF-16 units, and it counts as 2.
    QTest::newRow("outside the code page counts as full width") << u"😀"_s << qsizetype(2);
}

void TestCp932Codec::byteLength()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, length);
    QCOMPARE(Cp932::byteLength(text), length);
}

QTEST_APPLESS_MAIN(TestCp932Codec)
#include "tst_cp932codec.moc"
