/*
 * Checks PrivateProfile, which reads and rewrites key=value settings under a named section of a
 * byte buffer without decoding it. readValues returns one optional per key, empty when the key is
 * absent. ValueReader does the same over a file fed in pieces, either through addLines with pieces
 * that end at a line end or through add and finish with pieces cut anywhere. writeValues returns
 * the buffer with the given entries set. read runs each row through all three ways of reading and
 * requires the same result, and writtenValuesReadBack ties writing to reading.
 */
#include "PrivateProfile.h"

#include "Literals.h"

#include <QTest>

#include <optional>

// Reading and writing work on raw bytes; the fixtures are written as bytes so that line ends,
// blanks and code page 932 sequences are unambiguous.
class TestPrivateProfile : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void readsManyKeysInOnePass();
    void write_data();
    void write();
    void writtenValuesReadBack();
};

using OptionalBytes = std::optional<QByteArray>;

// The view array gives readValues a single key, so the returned list has a single element.
static OptionalBytes readOne(QByteArrayView file, QByteArrayView key)
{
    const QByteArrayView keys[] = {key};
    return PrivateProfile::readValues(file, "Setting", keys).front();
}

void TestPrivateProfile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("value");

    const QByteArray longValue = QByteArray(2046, 'a') + "\x82\xa0"; // 2048 bytes, a kana across the cut
    // clang-format off
    QTest::newRow("plain")                  << QByteArray("[Setting]\r\nName=x\r\n") << QByteArray("Name") << true << QByteArray("x");
    // A key with nothing after '=' is present with an empty value, which differs from a key that
    // is missing.
    QTest::newRow("template line is empty") << QByteArray("[Setting]\r\nName    = \r\n") << QByteArray("Name") << true << QByteArray();
    // Spaces and tabs around the name and the value are dropped; blanks inside the value stay.
    QTest::newRow("blanks around name and value") << QByteArray("[Setting]\r\n \tName \t=  a b \t\r\n") << QByteArray("Name") << true << QByteArray("a b");
    QTest::newRow("key in other case")      << QByteArray("[Setting]\r\nname=x\r\n") << QByteArray("Name") << true << QByteArray("x");
    QTest::newRow("section in other case")  << QByteArray("[SETTING]\r\nName=x\r\n") << QByteArray("Name") << true << QByteArray("x");
    // Quotes are removed only when the same quote opens and closes the value; blanks inside them
    // stay.
    QTest::newRow("double quotes stripped") << QByteArray("[Setting]\r\nName=\" a \"\r\n") << QByteArray("Name") << true << QByteArray(" a ");
    QTest::newRow("single quotes stripped") << QByteArray("[Setting]\r\nName='a'\r\n") << QByteArray("Name") << true << QByteArray("a");
    QTest::newRow("unmatched quotes kept")  << QByteArray("[Setting]\r\nName=\"a'\r\n") << QByteArray("Name") << true << QByteArray("\"a'");
    // A single quote character is both the first and the last byte but forms no pair, so it stays.
    QTest::newRow("lone quote kept")        << QByteArray("[Setting]\r\nName=\"\r\n") << QByteArray("Name") << true << QByteArray("\"");
    // The line splits at its first '=', so any later one belongs to the value.
    QTest::newRow("value holds '='")        << QByteArray("[Setting]\r\nMail=a=b\r\n") << QByteArray("Mail") << true << QByteArray("a=b");
    QTest::newRow("comment line ignored")   << QByteArray("[Setting]\r\n;Name=no\r\nName=yes\r\n") << QByteArray("Name") << true << QByteArray("yes");
    // Leading blanks do not stop a ';' from marking a comment.
    QTest::newRow("indented comment")       << QByteArray("[Setting]\r\n  ;Name=no\r\n") << QByteArray("Name") << false << QByteArray();
    QTest::newRow("key of another section") << QByteArray("[Other]\r\nName=no\r\n[Setting]\r\nTel=1\r\n") << QByteArray("Name") << false << QByteArray();
    QTest::newRow("section ends at next")   << QByteArray("[Setting]\r\nTel=1\r\n[Other]\r\nName=no\r\n") << QByteArray("Name") << false << QByteArray();
    QTest::newRow("key before any section") << QByteArray("Name=no\r\n[Setting]\r\n") << QByteArray("Name") << false << QByteArray();
    // Only the first matching line counts; later ones are ignored.
    QTest::newRow("first of two lines")     << QByteArray("[Setting]\r\nName=1\r\nName=2\r\n") << QByteArray("Name") << true << QByteArray("1");
    // A later section with the same name, in any case, is searched as well.
    QTest::newRow("second section of the name") << QByteArray("[Setting]\r\nTel=1\r\n[X]\r\n[setting]\r\nName=2\r\n") << QByteArray("Name") << true << QByteArray("2");
    // The key must match the whole name, not just its start.
    QTest::newRow("prefix of a longer key") << QByteArray("[Setting]\r\nName2=b\r\n") << QByteArray("Name") << false << QByteArray();
    QTest::newRow("LF line ends")           << QByteArray("[Setting]\nName=x\nTel=1\n") << QByteArray("Tel") << true << QByteArray("1");
    QTest::newRow("CR line ends")           << QByteArray("[Setting]\rName=x\rTel=1\r") << QByteArray("Tel") << true << QByteArray("1");
    QTest::newRow("no line end at the end") << QByteArray("[Setting]\r\nName=x") << QByteArray("Name") << true << QByteArray("x");
    QTest::newRow("empty file")             << QByteArray() << QByteArray("Name") << false << QByteArray();
    QTest::newRow("line without '='")       << QByteArray("[Setting]\r\nName\r\n") << QByteArray("Name") << false << QByteArray();
    QTest::newRow("code page 932 value")    << QByteArray("[Setting]\r\nName=\x8e\x52\x93\x63\r\n") << QByteArray("Name") << true << QByteArray("\x8e\x52\x93\x63");
    // A section whose name ends in a two-byte character with ']' as its second byte is still a
    // different section, so its Name is skipped.
    QTest::newRow("']' as a second byte")   << QByteArray("[\x83\x5d]\r\nName=no\r\n[Setting]\r\nName=yes\r\n") << QByteArray("Name") << true << QByteArray("yes");
    // Bytes that form no valid character are returned as they are.
    QTest::newRow("invalid bytes kept raw") << QByteArray("[Setting]\r\nName=\xff\x80\x81\r\n") << QByteArray("Name") << true << QByteArray("\xff\x80\x81");
    QTest::newRow("NUL inside the value")   << withNul("[Setting]\r\nName=a\0b\r\n") << QByteArray("Name") << true << withNul("a\0b");
    QTest::newRow("2047 bytes kept whole")  << QByteArray("[Setting]\r\nAdd=" + QByteArray(2047, 'a')) << QByteArray("Add") << true << QByteArray(2047, 'a');
    QTest::newRow("cut at 2047 bytes")      << QByteArray("[Setting]\r\nAdd=" + QByteArray(3000, 'a')) << QByteArray("Add") << true << QByteArray(2047, 'a');
    // The cut at 2047 would fall between the two bytes of the final character, so both are dropped
    // and 2046 bytes remain.
    QTest::newRow("cut never splits a kana") << QByteArray("[Setting]\r\nAdd=" + longValue) << QByteArray("Add") << true << QByteArray(2046, 'a');
    // The 2047-byte limit applies after quotes are stripped, so these 2047 bytes survive whole.
    QTest::newRow("cut after quotes are stripped") << QByteArray("[Setting]\r\nAdd=\"" + QByteArray(2047, 'a') + "\"") << QByteArray("Add") << true << QByteArray(2047, 'a');
    // clang-format on

    // Lines far longer than a reader holds: what matters of them lies at both ends and between runs
    // of blanks of any length.
    const QByteArray run(100000, ' ');
    // The closing quote is followed by a long run of blanks, so it is not the last byte on its
    // line until trailing blanks are dropped.
    const QByteArray endQuote = "\"" + run + "\r\n";
    QTest::newRow("blanks around name and value run on") << "[Setting]\r\n" + run + "Name" + run + "=" + run + "x y"
            + run + "\r\n" << QByteArray("Name") << true << QByteArray("x y");
    QTest::newRow("blanks inside the brackets run on") << "[" + run + "setting" + run + "]\r\nName=x\r\n"
                                                       << QByteArray("Name") << true << QByteArray("x");
    // Text after the closing ']' of a section line is ignored.
    QTest::newRow("section line followed by garbage") << "[Setting]" + QByteArray(100000, 'z') + "\r\nName=x\r\n"
                                                      << QByteArray("Name") << true << QByteArray("x");
    // A section name too long to hold still ends Setting, so the Name after it is not taken.
    QTest::newRow("long section name ends the section")
        << "[Setting]\r\nTel=1\r\n[" + QByteArray(100000, 'S') + "]\r\nName=no\r\n"
        << QByteArray("Name") << false << QByteArray();
    // A key name too long to hold matches no key, and the next line is read normally.
    QTest::newRow("long key name is no key") << "[Setting]\r\n" + QByteArray(100000, 'N') + "=no\r\nName=yes"
                                             << QByteArray("Name") << true << QByteArray("yes");
    QTest::newRow("quotes around a long value") << "[Setting]\r\nAdd=\"" + QByteArray(100000, 'a') + endQuote
                                                << QByteArray("Add") << true << QByteArray(2047, 'a');
    QTest::newRow("a kana across the cut inside quotes")
        << "[Setting]\r\nAdd=\"" + QByteArray(2046, 'a') + "\x82\xa0" + QByteArray(5000, 'b') + endQuote
        << QByteArray("Add") << true << QByteArray(2046, 'a');
    // With no matching closing quote the opening one is kept and counts toward the limit: 1 quote
    // plus 2046 bytes make 2047.
    QTest::newRow("long value with one quote kept") << "[Setting]\r\nAdd=\"" + QByteArray(100000, 'a') + "'\r\n"
                                                    << QByteArray("Add") << true << "\"" + QByteArray(2046, 'a');
    // The NUL bytes form one line of 1 MiB, which every reader must skip before reaching the
    // section.
    QTest::newRow("megabyte of NUL before the section")
        << QByteArray(1 << 20, '\0') + "\n[Setting]\nName=x" << QByteArray("Name") << true << QByteArray("x");
}

void TestPrivateProfile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(bool, present);
    QFETCH(QByteArray, value);
    const OptionalBytes got = readOne(file, key);
    // present is checked first, since got may hold no value to compare.
    QCOMPARE(got.has_value(), present);
    if (present)
        QCOMPARE(*got, value);

    // Read in pieces that each end at a line end, as a large file is, the result is the same.
    const QByteArrayView keys[] = {key};
    PrivateProfile::ValueReader reader("Setting", keys);
    qsizetype begin = 0;
    // Each piece ends right after a CR or an LF, so a CR LF pair arrives as two pieces.
    for (qsizetype i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' || file[i] == '\n') {
            reader.addLines(QByteArrayView(file).sliced(begin, i + 1 - begin));
            begin = i + 1;
        }
    }
    // The rest after the last line end is passed too; it is empty when the file ends with a line
    // end.
    reader.addLines(QByteArrayView(file).sliced(begin));
    QCOMPARE(reader.values().front(), got);

    // Cut anywhere and with every line too long to hold, the result is still the same.
    for (const qsizetype pieceSize : {qsizetype(1), qsizetype(7), qsizetype(65536)}) {
        // Piece sizes 1 and 7 split CR LF pairs and two-byte characters across calls, while 65536
        // keeps most rows in one piece.
        PrivateProfile::ValueReader bounded("Setting", keys, 0);
        // qMin trims the last piece to the bytes that are left.
        for (qsizetype at = 0; at < file.size(); at += pieceSize)
            bounded.add(QByteArrayView(file).sliced(at, qMin(pieceSize, file.size() - at)));
        // finish ends the last line, which may have no line end, before values are read.
        bounded.finish();
        QCOMPARE(bounded.values().front(), got);
    }
}

void TestPrivateProfile::readsManyKeysInOnePass()
{
    // B comes before A in the file, but values come back in the order of keys; C exists only in
    // another section, so it is absent.
    const QByteArray file = "[Setting]\r\nB=2\r\nA=1\r\n[Other]\r\nC=no\r\n";
    const QByteArrayView keys[] = {"A", "B", "C"};
    const auto values = PrivateProfile::readValues(file, "Setting", keys);
    QCOMPARE(values.size(), size_t(3));
    QCOMPARE(values[0], OptionalBytes("1"));
    QCOMPARE(values[1], OptionalBytes("2"));
    QCOMPARE(values[2], std::nullopt);
}

void TestPrivateProfile::write_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Every row sets Name to "山" and Tel to "1" (in that order).
    // clang-format off
    QTest::newRow("template lines keep their layout")
        << QByteArray("; c\r\n[Setting]\r\nName    = \r\nTel     = \r\n")
        << QByteArray("; c\r\n[Setting]\r\nName    = \x8e\x52\r\nTel     = 1\r\n");
    // The old value is replaced from its first non-blank byte to the line end, so blanks right
    // after '=' stay and trailing ones go.
    QTest::newRow("old values replaced whole")
        << QByteArray("[Setting]\r\nName=long old value  \r\nTel= 9 \r\n")
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\nTel= 1\r\n");
    // A missing key goes right after the section's last key line, ahead of the blank line that
    // follows it, with a CR LF line end.
    QTest::newRow("missing key added after the section's last key")
        << QByteArray("[Setting]\r\nName=x\r\n\r\n[Other]\r\nA=1\r\n")
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\nTel=1\r\n\r\n[Other]\r\nA=1\r\n");
    QTest::newRow("keys added to an empty section")
        << QByteArray("[Setting]\r\n[Other]\r\n")
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\nTel=1\r\n[Other]\r\n");
    QTest::newRow("missing section added at the end")
        << QByteArray("[Other]\r\nA=1\r\n")
        << QByteArray("[Other]\r\nA=1\r\n[Setting]\r\nName=\x8e\x52\r\nTel=1\r\n");
    QTest::newRow("empty file gets the section")
        << QByteArray()
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\nTel=1\r\n");
    // A last line without a line end gets one before the new lines are appended.
    QTest::newRow("last line without line end")
        << QByteArray("[Setting]\r\nA=1")
        << QByteArray("[Setting]\r\nA=1\r\nName=\x8e\x52\r\nTel=1\r\n");
    QTest::newRow("our key ends the file without line end")
        << QByteArray("[Setting]\r\nName    = ")
        << QByteArray("[Setting]\r\nName    = \x8e\x52\r\nTel=1\r\n");
    // Inserted lines end in CR LF even in a file of LF lines, while every line that is not set is
    // kept byte for byte.
    QTest::newRow("other lines byte-identical, invalid bytes included")
        << QByteArray("\xff\xfe junk\n[Setting]\nname=a\n;\x81\n[Other]\nName=\x80\x81\r\n\r\n")
        << QByteArray("\xff\xfe junk\n[Setting]\nname=\x8e\x52\nTel=1\r\n;\x81\n[Other]\nName=\x80\x81\r\n\r\n");
    QTest::newRow("LF and CR line ends stay")
        << QByteArray("[Setting]\rName=a\rTel=b\r")
        << QByteArray("[Setting]\rName=\x8e\x52\rTel=1\r");
    // Only the first Name line is set, matching the line that reading takes.
    QTest::newRow("only the first of two lines")
        << QByteArray("[Setting]\r\nName=a\r\nName=b\r\nTel=2\r\n")
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\nName=b\r\nTel=1\r\n");
    // A key found in a later section of the same name is set there instead of being added to the
    // first.
    QTest::newRow("key in a later section of the name")
        << QByteArray("[Setting]\r\nName=a\r\n[X]\r\n[SETTING]\r\ntel=2\r\n")
        << QByteArray("[Setting]\r\nName=\x8e\x52\r\n[X]\r\n[SETTING]\r\ntel=1\r\n");
    // Missing keys are appended in the order of entries, here Name after the existing Tel.
    QTest::newRow("same key in another section untouched")
        << QByteArray("[Other]\r\nName=a\r\n[Setting]\r\nTel=2\r\n")
        << QByteArray("[Other]\r\nName=a\r\n[Setting]\r\nTel=1\r\nName=\x8e\x52\r\n");
    QTest::newRow("same key in a section after ours untouched")
        << QByteArray("[Setting]\r\nTel=2\r\n[Other]\r\nName=a\r\n")
        << QByteArray("[Setting]\r\nTel=1\r\nName=\x8e\x52\r\n[Other]\r\nName=a\r\n");
    // clang-format on
}

void TestPrivateProfile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // The entries are set in this order, which decides where missing keys are appended.
    const PrivateProfile::Entry entries[] = {{"Name", "\x8e\x52"}, {"Tel", "1"}};
    QCOMPARE(PrivateProfile::writeValues(before, "Setting", entries), after);
}

void TestPrivateProfile::writtenValuesReadBack()
{
    const QByteArray before = "[Setting]\r\nName = \"old\"\r\n";
    // Values with blanks, ';', '=' and brackets, and an empty one, must each read back exactly as
    // given, whatever form writeValues gives their lines.
    const PrivateProfile::Entry entries[] = {{"Name", "a b"}, {"Add", "x;y=[z]"}, {"Tel", ""}};
    const QByteArray after = PrivateProfile::writeValues(before, "Setting", entries);
    for (const auto &entry : entries)
        QCOMPARE(readOne(after, entry.key), OptionalBytes(entry.value.toByteArray()));
}

// No QApplication is needed, since the functions under test work on byte buffers alone.
QTEST_APPLESS_MAIN(TestPrivateProfile)
#include "tst_privateprofile.moc"
