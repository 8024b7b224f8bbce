/*
 * Feeds MainWindow broken, huge, odd or exposed settings files and a full disk. It checks that the
 * window starts, shows what it could read, keeps copying and saving, and reports problems only
 * through message boxes. Each test places Setting.ini in a temporary folder or a scratch mount,
 * beside the path given to MainWindow. init() installs a recorder that collects every box into
 * m_boxes, and texts() lists their texts. The Unix-only tests build FIFOs, links and permission
 * bits with POSIX calls, and compare inode and mode before and after a save.
 */
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "NamedChild.h"
#include "RecordedBoxes.h"
#include "ScratchMount.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

// Whatever the file or the disk holds, the window starts, shows what it could read, keeps working
// and says what went wrong.
class TestHardening : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostileFile_data();
    void hostileFile();
    void specialFile_data();
    void specialFile();
    void saveToFullDisk();
    void exposedFile_data();
    void exposedFile();

private:
    QStringList texts() const;

    QList<ShownBox> m_boxes;
};

void TestHardening::init()
{
    m_boxes.clear();
    recordMessageBoxes(&m_boxes);
}

void TestHardening::cleanup()
{
    MessageBoxes::setRecorder({});
}

QStringList TestHardening::texts() const
{
    QStringList texts;
    for (const ShownBox &box : m_boxes)
        texts << box.text;
    return texts;
}

// Fills size / 4 words from a generator seeded with seed, so every run gives the same bytes. size
// must be a multiple of 4 for every byte to be filled, as all sizes used here are.
static QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

void TestHardening::hostileFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tel");
    QTest::addColumn<int>("prefecture");

    QTest::newRow("NUL bytes") << QByteArray(1 << 20, '\0') << QString() << QString() << 12;
    QTest::newRow("random bytes") << randomBytes(8 << 20, 42) << QString() << QString() << 12;
    QTest::newRow("random bytes around the section")
        << randomBytes(1 << 20, 7) + "\r\n[Setting]\r\nName=ok\r\nTel=1\r\n" + randomBytes(1 << 20, 8) << u"ok"_s
        << u"1"_s << 12;
    // A 10 MB value comes back cut to its first 2047 characters. Reading goes on with the next
    // line, so Tel is still 1.
    QTest::newRow("a line of 10 MB") << "[Setting]\r\nName=" + QByteArray(10 << 20, 'a') + "\r\nTel=1\r\n"
                                     << QString(2047, u'a') << u"1"_s << 12;
    QByteArray sections;
    for (int i = 0; i < 100000; ++i)
        sections += "[S" + QByteArray::number(i) + "]\r\nName=no\r\n";
    // Only the [Setting] section after 100000 other sections is read. Tel stays empty, and AddCB=0
    // selects index 0.
    QTest::newRow("100 000 sections") << sections + "[Setting]\r\nName=yes\r\nAddCB=0\r\n"
                                      << u"yes"_s << QString() << 0;
    QTest::newRow("invalid code page 932 everywhere")
        << QByteArray("\x85\x40\xff[Setting]\x81\r\n[Setting]\r\nName=\x85\x40z\x82\r\nTel=\xa0\r\n")
        << u"\uFFFDz\uFFFD"_s << u"\uF8F0"_s << 12;
    // With a byte order mark before [Setting], the header is not recognised, so nothing is read.
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xef\xbb\xbf[Setting]\r\nName=x\r\n") << QString() << QString() << 12;
    // Lines ending in LF alone or CR alone are split just as CRLF lines are. The CR-only row also
    // reads AddCB=46.
    QTest::newRow("LF only") << QByteArray("[Setting]\nName=x\nTel=2\n") << u"x"_s << u"2"_s << 12;
    QTest::newRow("CR only") << QByteArray("[Setting]\rName=x\rTel=2\rAddCB=46\r") << u"x"_s << u"2"_s << 46;
}

void TestHardening::hostileFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, tel);
    QFETCH(int, prefecture);

    QTemporaryDir dir;
    QFile out(dir.filePath(u"Setting.ini"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(file), file.size());
    out.close();

    MainWindow window(dir.filePath(u"tegaru-copy"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(namedChild<QLineEdit>(window, "NameE")->text(), name);
    QCOMPARE(namedChild<QLineEdit>(window, "TelE")->text(), tel);
    QCOMPARE(namedChild<QComboBox>(window, "AddCB")->currentIndex(), prefecture);
    QVERIFY(m_boxes.isEmpty());

    // Still working: a copy goes to the clipboard, and a save either succeeds or says why not.
    QTest::mouseClick(namedChild<QPushButton>(window, "NameBitBtn"), Qt::LeftButton);
    // The copied text is the name followed by one space.
    QCOMPARE(QGuiApplication::clipboard()->text(), name + u' ');
    namedChild<QLineEdit>(window, "NameE")->setText(u"新しい名前"_s);
    namedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(m_boxes.size(), 1);
    // A save either succeeds or refuses with a message naming U+FFFD. In the refusal case, the
    // file must keep exactly the bytes written at the start.
    if (m_boxes[0].text != u"設定を保存しました"_s) {
        QVERIFY2(m_boxes[0].text.contains(u"U+FFFD"_s), qPrintable(m_boxes[0].text));
        QFile unchanged(dir.filePath(u"Setting.ini"_s));
        QVERIFY(unchanged.open(QIODevice::ReadOnly));
        QCOMPARE(unchanged.readAll(), file);
    }
}

void TestHardening::specialFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");

    const QString notRegular = u"は通常のファイルではないため"_s;
    QTest::newRow("FIFO") << u"fifo"_s << notRegular;
    QTest::newRow("FIFO put there while the program runs") << u"fifo later"_s << notRegular;
    QTest::newRow("link to /dev/zero") << u"/dev/zero"_s << notRegular;
    QTest::newRow("directory") << u"directory"_s << notRegular;
    QTest::newRow("dangling link") << u"dangling"_s << u"のリンク先が見つからないため"_s;
}

// Not a regular file at the place of Setting.ini: the window opens at once with the defaults and says
// why, and Save refuses and leaves the thing as it was. A FIFO that blocked would hang this test, which
// CTest then ends.
void TestHardening::specialFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_s);
    const QByteArray native = QFile::encodeName(path);
    // mkfifo creates the FIFO with mode 0666. The lambda is reused for the "fifo later" row, after
    // the window has written its template.
    auto makeFifo = [&] { return ::mkfifo(native.constData(), 0666) == 0; };
    if (kind == u"fifo")
        QVERIFY(makeFifo());
    else if (kind.startsWith(u'/'))
        QVERIFY(QFile::link(kind, path));
    else if (kind == u"directory")
        QVERIFY(QDir(dir.path()).mkdir(u"Setting.ini"_s));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(dir.filePath(u"gone.ini"_s), path));

    MainWindow window(dir.filePath(u"tegaru-copy"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString named = QDir::toNativeSeparators(path) + u' ' + cause;
    // For "fifo later", no file exists at start, so the window writes its template without a box.
    // That file is then swapped for a FIFO, so only the save meets it.
    if (kind == u"fifo later") {
        QVERIFY(m_boxes.isEmpty()); // the template was written
        QVERIFY(QFile::remove(path));
        QVERIFY(makeFifo());
    } else {
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Warning);
        QCOMPARE(m_boxes[0].caption, u"警告"_s);
        QCOMPARE(m_boxes[0].text, named + u"読み込めません"_s);
        QCOMPARE(namedChild<QLineEdit>(window, "NameE")->text(), QString());
        QCOMPARE(namedChild<QComboBox>(window, "AddCB")->currentIndex(), 12);
        m_boxes.clear();
    }
    struct stat before
    {
    };
    // lstat looks at the link itself rather than its target. The same inode and mode after the
    // save show that Save neither replaced nor changed what sits there.
    QCOMPARE(::lstat(native.constData(), &before), 0);

    namedChild<QLineEdit>(window, "NameE")->setText(u"山田"_s);
    namedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(texts(), QStringList{named + u"保存できません."_s});
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Error);
    struct stat after
    {
    };
    QCOMPARE(::lstat(native.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    // Hidden and system entries are listed too, so any temporary or backup file left by the save
    // would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList{u"Setting.ini"_s});
#else
    QSKIP("FIFOs and links to devices are a Unix matter");
#endif
}

void TestHardening::saveToFullDisk()
{
    // A 64 KiB scratch file system. The test is skipped where none can be mounted, and the message
    // gives the reason.
    ScratchMount mount(64 * 1024);
    if (!mount.isMounted())
        QSKIP(qPrintable(u"no scratch file system: "_s + mount.whyNot()));
    const QString path = mount.path() + u"/Setting.ini"_s;

    // Constructing the window alone writes Setting.ini, which is read here as the state before the
    // save.
    MainWindow window(mount.path() + u"/tegaru-copy"_s);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    QFile filler(mount.path() + u"/filler"_s);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    // Unbuffered 4096-byte writes go on until one comes up short. Zero bytes available then
    // confirms the disk is full.
    while (filler.write(block) == block.size()) { }
    filler.close();
    QCOMPARE(QStorageInfo(mount.path()).bytesAvailable(), 0);

    // A 3000-character value makes the save need more room than is left. The refusal must name the
    // file, and the file must keep its old bytes.
    namedChild<QLineEdit>(window, "Add2E")->setText(QString(3000, u'あ'));
    namedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(texts(), QStringList{u"%1 に書き込めません."_s.arg(QDir::toNativeSeparators(path))});
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);
}

void TestHardening::exposedFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    const QString openFolder = u"このフォルダーはほかのユーザーも書き込めるため、ここには設定を保存できません"_s;
    QTest::newRow("folder others may write") << u"open folder"_s << openFolder;
    QTest::newRow("folder others may write, no file yet") << u"open folder, no file"_s << openFolder;
    QTest::newRow("link of another user")
        << u"foreign link"_s
        << u"このフォルダーの Setting.ini はほかのユーザーが作ったリンクのため、ここには設定を保存できません"_s;
}

// Settings that others could swap for a link: the window says so when it opens, naming the folder,
// shows what the file holds, and neither the start nor a save writes there.
void TestHardening::exposedFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString path = dir.filePath(u"Setting.ini"_s);
    const QByteArray lines = "[Setting]\r\nName=old\r\n";
    if (kind == u"foreign link") {
        // Giving a link another owner needs root, so the row is skipped otherwise. lchown changes
        // the owner of the link itself, not of its target.
        if (!runningAsRoot())
            QSKIP("a link of another user's is made as root");
        QFile file(elsewhere.filePath(u"profile"_s));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
        file.close();
        QVERIFY(QFile::link(file.fileName(), path));
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), 1234, 1234), 0);
    } else {
        if (kind == u"open folder") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size());
        }
        // Mode 0777 lets every user write into the folder. 0700 is put back at the end.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    }
    // The warning names the folder and gives the reason on the next line. The refusal on save is
    // the same text followed by a full stop.
    const QString message = QDir::toNativeSeparators(dir.path()) + u'\n' + why;
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    // For the foreign link, the content to check lives at the link's target, not in the folder.
    const QString target = kind == u"foreign link" ? elsewhere.filePath(u"profile"_s) : path;

    MainWindow window(dir.filePath(u"tegaru-copy"_s));
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(m_boxes[0].icon, MessageBoxes::Icon::Warning);
    QCOMPARE(namedChild<QLineEdit>(window, "NameE")->text(), kind.endsWith(u"no file") ? QString() : u"old"_s);
    m_boxes.clear();
    namedChild<QLineEdit>(window, "NameE")->setText(u"山田"_s);
    namedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(texts(), QStringList{message + u'.'});
    // The folder's entries are unchanged, so neither the start nor the save wrote a template or a
    // temporary file there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
    if (!kind.endsWith(u"no file")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), lines);
    }
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
#else
    QSKIP("permission bits are a Unix matter");
#endif
}

QTEST_MAIN(TestHardening)
#include "tst_hardening.moc"
