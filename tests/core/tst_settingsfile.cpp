/*
 * Tests Setting.ini, the personal-data file in code page 932 whose keys sit in a [Setting]
 * section. Template writing, parsing of many key, value and line-end forms, and saves are each
 * checked on exact bytes. The save tests cover keeping other lines, the file's mode, symlinks,
 * refusals with their messages, and read-only or full file systems through ScratchMount. Further
 * tests cover RegularFile::overwrite in place and SettingsVersion, which lets a save refuse to
 * write over a file someone else changed. init gives each test function a fresh directory;
 * readBytes and writeBytes move raw bytes so nothing is decoded on the way.
 */
#include "AppError.h"
#include "RegularFile.h"
#include "ScratchMount.h"
#include "SettingsFile.h"
#include "WorkedExample.h"

#include "Literals.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

class TestSettingsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void templateBytes();
    void fileMode_data();
    void fileMode();
    void templateCannotBeCreated();
    void templateLoadsWithTokyo();
    void load_data();
    void load();
    void loadWithoutFile();
    void loadDirectory();
    void saveRoundTrip();
    void saveKeepsOtherLinesAndMode();
    void saveCreatesMissingFile();
    void saveThroughSymlink();
    void saveFailure_data();
    void saveFailure();
    void saveToReadOnlyFileSystem();
    void saveToFullDisk();
    void overwriteInPlace_data();
    void overwriteInPlace();
    void versionsAgree_data();
    void versionsAgree();
    void saveUnlessChanged_data();
    void saveUnlessChanged();

private:
    // Returns an empty array when the file cannot be opened, so a missing file and an empty one
    // read the same.
    static QByteArray readBytes(const QString &path);
    static void writeBytes(const QString &path, const QByteArray &bytes);
    std::unique_ptr<QTemporaryDir> m_dir;
    // Valid only after init has run for the current test function.
    QString settingPath() const { return m_dir->filePath(u"Setting.ini"_s); }
};

void TestSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QByteArray TestSettingsFile::readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void TestSettingsFile::writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The worked example in 神奈川県, whose index 13 the fixtures write in hexadecimal.
static PersonalData sample()
{
    PersonalData d = workedExample();
    d.prefecture = 13;
    return d;
}

void TestSettingsFile::templateBytes()
{
    // The emptiness check keeps the comparison below from passing when the fixture is missing and
    // both sides would be empty.
    const QByteArray fixture = readBytes(QStringLiteral(TEGARU_TEST_DATA "/template.ini"));
    QVERIFY(!fixture.isEmpty());
    QVERIFY(writeSettingsTemplate(settingPath()));
    QCOMPARE(readBytes(settingPath()), fixture);

    // An existing file is emptied first.
    writeBytes(settingPath(), QByteArray(5000, 'x'));
    // The old file is longer than the template, so equality shows the 5000 bytes were cut and not
    // only overwritten at the start.
    QVERIFY(writeSettingsTemplate(settingPath()));
    QCOMPARE(readBytes(settingPath()), fixture);
}

void TestSettingsFile::fileMode_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("existingMode");
    QTest::addColumn<int>("mode");
    // Personal data: a file the program makes is its owner's alone, whatever the umask lets through.
    QTest::newRow("template of a new file") << false << -1 << 0600;
    QTest::newRow("save that makes the file") << true << -1 << 0600;
    // A mode someone chose stays.
    QTest::newRow("template over an existing file") << false << 0644 << 0644;
    QTest::newRow("save of an existing file") << true << 0664 << 0664;
}

void TestSettingsFile::fileMode()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, save);
    QFETCH(int, existingMode);
    QFETCH(int, mode);
    // The path in the file system's own encoding, for the POSIX calls.
    const QByteArray native = QFile::encodeName(settingPath());
    if (existingMode >= 0) {
        writeBytes(settingPath(), "[Setting]\r\n");
        QCOMPARE(::chmod(native.constData(), mode_t(existingMode)), 0);
    }
    // With the umask at zero, a 0600 result can only come from the code choosing it. The try and
    // catch record failure in written, so the umask is put back before any QVERIFY can leave the
    // function.
    const mode_t old = ::umask(0);
    bool written = true;
    try {
        if (save)
            savePersonalData(settingPath(), sample());
        else
            written = writeSettingsTemplate(settingPath());
    } catch (const AppError &) {
        written = false;
    }
    ::umask(old);
    QVERIFY(written);
    struct stat st
    {
    };
    QCOMPARE(::stat(native.constData(), &st), 0);
    // 07777 drops the file-type bits and keeps the permission, setuid, setgid and sticky bits.
    QCOMPARE(st.st_mode & 07777, mode_t(mode));
#else
    QSKIP("permission bits are a Unix matter");
#endif
}

void TestSettingsFile::templateCannotBeCreated()
{
    // A missing parent folder makes writeSettingsTemplate return false, and no file may be left
    // behind.
    QVERIFY(!writeSettingsTemplate(m_dir->filePath(u"missing-dir/Setting.ini"_s)));
    QVERIFY(!QFile::exists(m_dir->filePath(u"missing-dir/Setting.ini"_s)));
}

void TestSettingsFile::templateLoadsWithTokyo()
{
    QVERIFY(writeSettingsTemplate(settingPath()));
    PersonalData expected;
    // A default PersonalData with only prefecture set to 12 is what the template must load as.
    expected.prefecture = 12;
    QCOMPARE(loadPersonalData(settingPath()), expected);
}

void TestSettingsFile::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PersonalData>("expected");

    // What a load gives wherever AddCB is absent or unusable: the defaults with prefecture 12,
    // unlike a default-constructed PersonalData.
    PersonalData tokyo;
    tokyo.prefecture = 12;

    PersonalData named = tokyo;
    named.familyName = u"山田"_s;
    // The name bytes are code page 932; each of these three rows must give the same familyName.
    QTest::newRow("key in lower case") << QByteArray("[Setting]\r\nname=\x8e\x52\x93\x63\r\n") << named;
    QTest::newRow("quoted value") << QByteArray("[Setting]\r\nName=\"\x8e\x52\x93\x63\"\r\n") << named;
    QTest::newRow("blanks around the value") << QByteArray("[Setting]\r\nName =  \x8e\x52\x93\x63 \r\n") << named;

    PersonalData index5;
    index5.prefecture = 5;
    QTest::newRow("AddCB with blanks") << QByteArray("[Setting]\r\nAddCB =  5  \r\n") << index5;
    PersonalData none;
    // AddCB=-1 reads as exactly a default-constructed PersonalData, so -1 is kept and not replaced
    // by 12.
    QTest::newRow("AddCB -1") << QByteArray("[Setting]\r\nAddCB=-1\r\n") << none;
    // A value that is not a number falls back to 12.
    QTest::newRow("AddCB not a number") << QByteArray("[Setting]\r\nAddCB=abc\r\n") << tokyo;

    const QByteArray example = workedExampleFile();
    QVERIFY(!example.isEmpty());
    QTest::newRow("every key: the worked example") << example << workedExample();
    // The same keys written tightly, with the prefecture index in hexadecimal.
    QByteArray file = QString::fromLatin1(example)
                          .replace(QRegularExpression(u" *= "_s), u"="_s)
                          .replace(u"AddCB=12\r\n"_s, u"AddCB=0x0D\r\n"_s)
                          .toLatin1();
    // Shows that both replacements took effect, so the rows below really use the tight form and
    // the hexadecimal index.
    QVERIFY(file.contains("\r\nAddCB=0x0D\r\nAdd=\x90\xe7"));
    QTest::newRow("every key, no blanks around =, AddCB in hexadecimal") << file << sample();
    QTest::newRow("LF line ends") << QByteArray(file).replace("\r\n", "\n") << sample();
    QTest::newRow("CR line ends") << QByteArray(file).replace("\r\n", "\r") << sample();

    // A large file is read in pieces of 64 KiB that end at a line end.
    const QByteArray piece = "[Setting]\r\n;" + QByteArray(65523, 'x');
    QTest::newRow("CR LF split between two pieces") << piece + "\r\nName=\x8e\x52\x93\x63\r\n" << named;
    // Cut to 65530 bytes, the CR LF takes offsets 65530 and 65531, and the piece boundary falls
    // after 'e' of "Name", so '=' begins the second piece.
    QTest::newRow("key line across two pieces") << piece.first(piece.size() - 5) + "\r\nName=\x8e\x52\x93\x63\r\n"
                                                << named;
    // A 200000-byte value is read back as its first 2047 bytes, and the Name line after it is
    // still found.
    QTest::newRow("value longer than a piece")
        << QByteArray("[Setting]\r\nAdd=" + QByteArray(200000, 'a') + "\r\nName=\x8e\x52\x93\x63\r\n") << [&] {
               PersonalData long2047 = named;
               long2047.addressLine1 = QString(2047, u'a');
               return long2047;
           }();

    PersonalData longTel = tokyo;
    // A 22-digit telephone number is read whole, not cut to the input's limit.
    longTel.telephone = u"0123456789012345678901"_s;
    QTest::newRow("longer than the input's limit")
        << QByteArray("[Setting]\r\nTel=0123456789012345678901\r\n") << longTel;

    PersonalData broken = tokyo;
    broken.familyName = u"a\uFFFDb"_s;
    // The literal is split so that 'b' does not extend the \x40 escape. The invalid sequence
    // becomes a single U+FFFD and the 'b' after it is kept.
    QTest::newRow("invalid code page 932") << QByteArray("[Setting]\r\nName=a\x85\x40"
                                                         "b\r\n")
                                           << broken;
    // The literal holds NUL bytes, at which a QByteArray built from a plain C string would stop.
    // NULs before the section do not hide it.
    QTest::newRow("NUL bytes elsewhere") << withNul("\0\0\0\r\n[Setting]\r\nName=a\x85\x40"
                                                    "b\r\n")
                                         << broken;
    // Bytes with no section in them give the fallback defaults.
    QTest::newRow("binary garbage") << withNul("\xff\xfe\x00\x01\x02\x03\x80\x81") << tokyo;
    // The byte order mark keeps the first line from being read as the [Setting] header, so Name is
    // not found.
    QTest::newRow("UTF-8 byte order mark before the section")
        << QByteArray("\xef\xbb\xbf[Setting]\r\nName=\x8e\x52\x93\x63\r\n") << tokyo;
}

void TestSettingsFile::load()
{
    QFETCH(QByteArray, file);
    QFETCH(PersonalData, expected);
    writeBytes(settingPath(), file);
    // The file on disk and the same bytes parsed in memory must agree.
    QCOMPARE(loadPersonalData(settingPath()), expected);
    QCOMPARE(readPersonalData(file), expected);
}

void TestSettingsFile::loadWithoutFile()
{
    PersonalData expected;
    expected.prefecture = 12;
    QCOMPARE(loadPersonalData(m_dir->filePath(u"nothing-here.ini"_s)), expected);
}

void TestSettingsFile::loadDirectory()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(u"Setting.ini"_s));
    PersonalData expected;
    expected.prefecture = 12;
    // A folder in the file's place loads like a missing file.
    QCOMPARE(loadPersonalData(dir.filePath(u"Setting.ini"_s)), expected);
}

void TestSettingsFile::saveRoundTrip()
{
    QVERIFY(writeSettingsTemplate(settingPath()));
    PersonalData data = sample();
    data.prefecture = -1;
    data.addressLine1 = u"〜−‖"_s;            // typed by a Linux input method
    data.addressLine2 = QString(3000, u'あ'); // saved whole, read back cut at 2047 bytes
    savePersonalData(settingPath(), data);

    PersonalData expected = data;
    expected.addressLine1 = u"～－∥"_s;
    // 3000 あ take 6000 bytes in code page 932, two per character. The 2047-byte cut leaves 1023
    // whole characters, 2046 bytes, as half a character is dropped.
    expected.addressLine2 = QString(1023, u'あ');
    QCOMPARE(loadPersonalData(settingPath()), expected);
    QVERIFY(readBytes(settingPath()).contains("AddCB   = -1\r\n"));
}

void TestSettingsFile::saveKeepsOtherLinesAndMode()
{
    // Mixed line ends, a comment with a double-byte character, an [Other] section with its own
    // Name and undecodable bytes, a bare LF after Extra and a bare CR after [Tail].
    const QByteArray before = "; \x81\x40 mine\r\n[Other]\r\nName=keep \xff\x80\r\n[Setting]\r\nName = old\r\nExtra=1\n"
                              "Tel=\r\n\r\n[Tail]\rX=\x82\r\n";
    writeBytes(settingPath(), before);
    // Mode 0600, which the save must keep.
    QVERIFY(QFile::setPermissions(settingPath(), QFile::ReadOwner | QFile::WriteOwner));
    PersonalData data;
    data.familyName = u"新"_s;
    data.prefecture = 0;
    savePersonalData(settingPath(), data);

    const QByteArray after = readBytes(settingPath());
    // Only the [Setting] Name value changes. The keys the section lacks are added after its last
    // key, Tel, in CR LF and ahead of the blank line, with AddCB=0 for prefecture 0. Every byte of
    // the other sections stays, [Other]'s Name included.
    QByteArray expected =
        "; \x81\x40 mine\r\n[Other]\r\nName=keep \xff\x80\r\n[Setting]\r\nName = \x90\x56\r\nExtra=1\n"
        "Tel=\r\nName2=\r\nNameR=\r\nNameR2=\r\nNameRE=\r\nNameRE2=\r\nAddNo=\r\nAddNo2=\r\nAddCB=0\r\n"
        "Add=\r\nAdd2=\r\nFax=\r\nMail=\r\nMail2=\r\n\r\n[Tail]\rX=\x82\r\n";
    QCOMPARE(after, expected);
    // Only these nine bits are compared; the ...User flags report the current user's access and
    // not the stored mode.
    constexpr QFile::Permissions UnixBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(settingPath()) & UnixBits, QFile::ReadOwner | QFile::WriteOwner);
}

void TestSettingsFile::saveCreatesMissingFile()
{
    savePersonalData(settingPath(), PersonalData());
    // A new file gets the section and all fifteen keys in a fixed order with CR LF; a default
    // PersonalData writes AddCB=-1.
    QCOMPARE(readBytes(settingPath()),
             QByteArray("[Setting]\r\nName=\r\nName2=\r\nNameR=\r\nNameR2=\r\nNameRE=\r\nNameRE2=\r\nAddNo=\r\n"
                        "AddNo2=\r\nAddCB=-1\r\nAdd=\r\nAdd2=\r\nTel=\r\nFax=\r\nMail=\r\nMail2=\r\n"));
}

void TestSettingsFile::saveThroughSymlink()
{
    const QString target = m_dir->filePath(u"real.ini"_s);
    QVERIFY(writeSettingsTemplate(target));
    QVERIFY(QFile::link(target, settingPath()));
    savePersonalData(settingPath(), sample());
    // The link stays a link, and the data lands in its target.
    QVERIFY(QFileInfo(settingPath()).isSymLink());
    QCOMPARE(loadPersonalData(target), sample());
}

void TestSettingsFile::saveFailure_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<PersonalData>("data");
    QTest::addColumn<QString>("message");

    const QString writeError = u"%1 に書き込めません"_s;
    QTest::newRow("read-only file") << u"read-only file"_s << sample() << writeError;
    QTest::newRow("directory named Setting.ini")
        << u"directory"_s << sample() << u"%1 は通常のファイルではないため保存できません"_s;
    // No file and a folder that cannot be written: the save has nowhere to create one.
    QTest::newRow("unwritable directory without the file") << u"unwritable directory"_s << sample() << writeError;

    PersonalData kanji = sample();
    kanji.familyName = u"𠮷田"_s;
    // The message names the field by its label, the character and its code point.
    QTest::newRow("kanji outside the code page")
        << QString() << kanji << u"「姓」の文字「𠮷」(U+20BB7)は Shift_JIS で表せないため保存できません"_s;
    PersonalData emoji = sample();
    emoji.email2 = u"a😀@example.jp"_s;
    QTest::newRow("emoji") << QString() << emoji
                           << u"「メールアドレス２」の文字「😀」(U+1F600)は Shift_JIS で表せないため保存できません"_s;
    PersonalData accent = sample();
    accent.addressLine2 = u"Café"_s;
    QTest::newRow("accented letter") << QString() << accent
                                     << u"「アパート名」の文字「é」(U+00E9)は Shift_JIS で表せないため保存できません"_s;
    PersonalData lineFeed = sample();
    lineFeed.addressLine1 = u"1-1\nTel=999"_s;
    // A line break in a value is refused, since it would start a new line such as Tel=999 of its
    // own.
    QTest::newRow("line feed would inject a key")
        << QString() << lineFeed << u"「市町村・番地」に改行が含まれているため保存できません"_s;
    PersonalData carriageReturn = sample();
    carriageReturn.telephone = u"03\r[Evil]"_s;
    QTest::newRow("carriage return") << QString() << carriageReturn
                                     << u"「電話番号」に改行が含まれているため保存できません"_s;
}

void TestSettingsFile::saveFailure()
{
    QFETCH(QString, setup);
    QFETCH(PersonalData, data);
    QFETCH(QString, message);

    // A directory of its own, so the unwritable case can take its permissions and check it stays
    // empty.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_s);
    const QByteArray before = "; mine\r\n[Setting]\r\nName=old\r\n";
    if (setup == u"directory") {
        QVERIFY(QDir(dir.path()).mkdir(u"Setting.ini"_s));
    } else if (setup != u"unwritable directory") {
        writeBytes(path, before);
    }
    if (setup == u"read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (setup == u"unwritable directory") {
        if (runningAsRoot())
            QSKIP("saving into an unwritable directory: root may write anywhere; saveToReadOnlyFileSystem covers it");
        // Read and search only: no entry can be created in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }

    QString thrown;
    try {
        savePersonalData(path, data);
    } catch (const AppError &error) {
        thrown = error.message();
    }
    // Write permission comes back before any check can leave the function, so QTemporaryDir can
    // still remove the directory.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(thrown, message.contains(u"%1"_s) ? message.arg(QDir::toNativeSeparators(path)) : message);
    if (setup == u"unwritable directory") {
        // Neither the file nor a temporary one was created.
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        return;
    }
    if (setup == u"directory")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(readBytes(path), before);
    // Only Setting.ini remains, hidden entries included, so no temporary file was left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"Setting.ini"_s});
}

void TestSettingsFile::saveToReadOnlyFileSystem()
{
    // A 1 MiB scratch file system that the test can later make read-only.
    ScratchMount mount(1024 * 1024);
    if (!mount.isMounted())
        QSKIP(qPrintable(u"no scratch file system: "_s + mount.whyNot()));
    const QString path = mount.path() + u"/Setting.ini"_s;
    QVERIFY(writeSettingsTemplate(path));
    const QByteArray before = readBytes(path);
    // Made read-only only after the template is in place.
    QVERIFY(mount.makeReadOnly());
    QVERIFY_THROWS_EXCEPTION(AppError, savePersonalData(path, sample()));
    QCOMPARE(readBytes(path), before);
}

void TestSettingsFile::saveToFullDisk()
{
    // Small, so filling it takes few writes.
    ScratchMount mount(64 * 1024);
    if (!mount.isMounted())
        QSKIP(qPrintable(u"no scratch file system: "_s + mount.whyNot()));
    const QString path = mount.path() + u"/Setting.ini"_s;
    QVERIFY(writeSettingsTemplate(path));
    const QByteArray before = readBytes(path);

    // Fill what is left of the disk.
    QFile filler(mount.path() + u"/filler"_s);
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) { }
    filler.close();
    QCOMPARE(QStorageInfo(mount.path()).bytesAvailable(), 0);

    PersonalData data = sample();
    // 4000 あ make the new content larger than the old file, needing space the disk does not have.
    data.addressLine2 = QString(4000, u'あ');
    try {
        savePersonalData(path, data);
        QFAIL("a save to a full disk succeeded");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"%1 に書き込めません"_s.arg(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(readBytes(path), before);
    // Nothing but the two files: no temporary file stays behind after the failed save.
    QCOMPARE(QDir(mount.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"filler"_s, u"Setting.ini"_s}));
}

void TestSettingsFile::overwriteInPlace_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray lines = "[Setting]\r\nName=old\r\n";
    QTest::newRow("longer") << lines << lines + "Tel=1\r\n";
    // What the old file had beyond the new content must not stay behind it.
    QTest::newRow("shorter") << lines + QByteArray(5000, ';') + "\r\n" << lines;
    QTest::newRow("same size") << QByteArray("[Setting]\r\nName=a\r\n") << QByteArray("[Setting]\r\nName=b\r\n");
    // The file must end up with zero bytes.
    QTest::newRow("emptied") << lines << QByteArray();
}

// The in-place save keeps the file (its inode, owner and mode) and leaves exactly the new bytes in it.
void TestSettingsFile::overwriteInPlace()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeBytes(settingPath(), before);
    {
        const RegularFile::Opened opened = RegularFile::open(settingPath(), QIODevice::ReadWrite);
        QVERIFY(opened.file);
#ifdef Q_OS_UNIX
        struct stat opening
        {
        };
        // The inode of the file as opened, before the overwrite.
        QCOMPARE(::fstat(opened.file->handle(), &opening), 0);
#endif
        QVERIFY(RegularFile::overwrite(*opened.file, after));
#ifdef Q_OS_UNIX
        struct stat now
        {
        };
        QCOMPARE(::stat(QFile::encodeName(settingPath()).constData(), &now), 0);
        // The path still names the same inode, so the new bytes went into the same file and did
        // not replace it.
        QCOMPARE(now.st_ino, opening.st_ino);
#endif
    }
    QCOMPARE(readBytes(settingPath()), after);
}

void TestSettingsFile::versionsAgree_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("template") << settingsTemplate();
    // Read in many pieces, and the keys found long before the end.
    QTest::newRow("several pieces") << "[Setting]\r\nName=a\r\n;" + QByteArray(300000, 'x') + "\r\n";
    // An empty file is still present and still gets a digest.
    QTest::newRow("empty") << QByteArray();
}

// A load, a look and a save each tell the same bytes by the same version, and other bytes by another.
void TestSettingsFile::versionsAgree()
{
    QFETCH(QByteArray, file);
    writeBytes(settingPath(), file);
    const SettingsVersion loaded = loadSettings(settingPath()).version;
    QVERIFY(loaded.present);
    QVERIFY(!loaded.digest.isEmpty());
    QCOMPARE(settingsVersion(settingPath()), loaded);
    const SettingsVersion saved = savePersonalData(settingPath(), sample(), loaded);
    // The save changed the bytes, so its version differs from the loaded one.
    QVERIFY(saved != loaded);
    QCOMPARE(settingsVersion(settingPath()), saved);
    QCOMPARE(loadSettings(settingPath()).version, saved);

    // A missing file reports no presence.
    QVERIFY(!settingsVersion(m_dir->filePath(u"none.ini"_s)).present);
    // Too large to be saved: no digest, as no save will replace it.
    writeBytes(settingPath(), QByteArray(MaxSavedFileBytes + 1, ';'));
    QCOMPARE(settingsVersion(settingPath()), (SettingsVersion{true, QByteArray()}));
    QCOMPARE(loadSettings(settingPath()).version, (SettingsVersion{true, QByteArray()}));
}

void TestSettingsFile::saveUnlessChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refused");
    QTest::newRow("unchanged") << QString() << false;
    QTest::newRow("another window saved") << u"other values"_s << true;
    // A text editor that writes the file in place, to the same length.
    QTest::newRow("same size, other bytes") << u"same size"_s << true;
    // The same bytes written again are no change, so the version follows the content and not the
    // write.
    QTest::newRow("the same bytes written again") << u"same bytes"_s << false;
    // Nothing of anyone's is lost by making it again.
    QTest::newRow("deleted") << u"deleted"_s << false;
    // A file where none was seen is refused, as its contents are someone else's.
    QTest::newRow("made where there was none") << u"made"_s << true;
}

// A save given the version it is to replace writes only over that version.
void TestSettingsFile::saveUnlessChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, refused);
    const QByteArray loaded = "[Setting]\r\nName=Alpha\r\nName2=Beta\r\n";
    if (change != u"made")
        writeBytes(settingPath(), loaded);
    // For the "made" row this is the version of no file.
    const SettingsVersion seen = loadSettings(settingPath()).version;

    QByteArray now = loaded;
    // now holds the bytes expected on disk after the change, for the comparison on refusal.
    if (change == u"other values" || change == u"made")
        now = "[Setting]\r\nNameR=Gamma\r\n";
    else if (change == u"same size")
        now = QByteArray(loaded).replace("Alpha", "Omega");
    if (change == u"deleted")
        QVERIFY(QFile::remove(settingPath()));
    else if (!change.isEmpty())
        writeBytes(settingPath(), now);

    PersonalData data;
    data.familyNameHiragana = u"x"_s;
    try {
        const SettingsVersion saved = savePersonalData(settingPath(), data, seen);
        QVERIFY2(!refused, "saved over a file that someone else changed");
        // An accepted save returns the file's current version.
        QCOMPARE(saved, settingsVersion(settingPath()));
        QCOMPARE(loadPersonalData(settingPath()), data);
    } catch (const SettingsChanged &changed) {
        QVERIFY2(refused, qPrintable(changed.message()));
        // A refused save leaves the other writer's bytes as they were.
        QCOMPARE(readBytes(settingPath()), now);
        // found() gives the version now on disk, so the caller can retry against it.
        QCOMPARE(changed.found(), settingsVersion(settingPath()));
        // The message begins with the native path of the file.
        QVERIFY(changed.message().startsWith(QDir::toNativeSeparators(settingPath())));
        // Told to replace what is there now, the save goes ahead.
        const SettingsVersion saved = savePersonalData(settingPath(), data, changed.found());
        QCOMPARE(saved, settingsVersion(settingPath()));
        QCOMPARE(loadPersonalData(settingPath()), data);
    }
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
