#include "ScratchMount.h"
#include "SettingsFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The throwaway user the permission cases run as when the suite runs as root.
constexpr int OrdinaryUid = 65534;

// Every load and save runs in settings_tool, with this deadline: a FIFO that blocks it must fail the
// test, not hang it.
constexpr int DeadlineMs = 60000;

const QByteArray OwnLines = "; mine\r\n[Setting]\r\nName=old\r\n[Other]\r\nX=1\r\n";

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

#ifdef Q_OS_UNIX
// Everything in a folder as the system sees it, and where its links lead: equal before and after means
// that nothing was replaced, written, created or removed.
QString folderState(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat st
        {
        };
        QString line = it.fileName();
        if (::lstat(native.constData(), &st) == 0)
            line += u" mode=%1 ino=%2 uid=%3 size=%4 mtime=%5.%6"_s.arg(st.st_mode, 0, 8)
                        .arg(st.st_ino)
                        .arg(st.st_uid)
                        .arg(st.st_size)
                        .arg(st.st_mtim.tv_sec)
                        .arg(st.st_mtim.tv_nsec);
        if (S_ISLNK(st.st_mode)) {
            line += u" -> "_s + QFile::symLinkTarget(path);
            if (::stat(native.constData(), &st) == 0)
                line += u" target mode=%1 ino=%2 rdev=%3"_s.arg(st.st_mode, 0, 8).arg(st.st_ino).arg(st.st_rdev);
        }
        if (S_ISREG(st.st_mode))
            line += u" sha1="_s
                + QString::fromLatin1(QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha1).toHex());
        lines << line;
    }
    lines.sort();
    return lines.join(u'\n');
}
#endif

} // namespace

// Whatever stands at the place of Setting.ini, a load and a save never block, never read without end,
// never touch anything but a regular file, and say what they found.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void specialFile_data();
    void specialFile();
    void asOrdinaryUser_data();
    void asOrdinaryUser();
    void inPlaceOnFullDisk();
    void hugeFileIsNotSaved();

private:
    // settings_tool's output, or a failure when it does not end in time.
    QString runTool(const QStringList &arguments, bool asOrdinaryUser = false);
    // Empty when the tool can run as an ordinary user, else why not.
    QString whyNotOrdinaryUser();
    QString m_tool;
    QTemporaryDir m_toolDir;
};

void TestHostileFiles::initTestCase()
{
#ifndef Q_OS_UNIX
    QSKIP("FIFOs, sockets, devices and permission bits are a Unix matter");
#endif
    m_tool = QStringLiteral(SETTINGS_TOOL_PATH);
    if (runningAsRoot()) {
        // The throwaway user must reach the tool whatever the folders of the build allow.
        QVERIFY(m_toolDir.isValid());
        QVERIFY(QFile::setPermissions(m_toolDir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther));
        const QString copy = m_toolDir.filePath(u"settings_tool"_s);
        QVERIFY(QFile::copy(m_tool, copy));
        m_tool = copy;
    }
}

QString TestHostileFiles::runTool(const QStringList &arguments, bool asOrdinaryUser)
{
    QProcess tool;
    if (asOrdinaryUser && runningAsRoot()) {
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        tool.start(
            setpriv,
            QStringList{u"--reuid=%1"_s.arg(OrdinaryUid), u"--regid=%1"_s.arg(OrdinaryUid), u"--clear-groups"_s, m_tool}
                + arguments);
    } else {
        tool.start(m_tool, arguments);
    }
    if (!tool.waitForStarted())
        return u"not started: "_s + tool.errorString();
    if (!tool.waitForFinished(DeadlineMs)) {
        tool.kill();
        tool.waitForFinished();
        return u"still running after %1 ms"_s.arg(DeadlineMs);
    }
    const QString errors = QString::fromLocal8Bit(tool.readAllStandardError());
    if (!errors.isEmpty())
        qWarning().noquote() << errors;
    return QString::fromUtf8(tool.readAllStandardOutput());
}

QString TestHostileFiles::whyNotOrdinaryUser()
{
    if (!runningAsRoot())
        return QString();
    if (QStandardPaths::findExecutable(u"setpriv"_s).isEmpty())
        return u"running as root without setpriv"_s;
    // Without arguments the tool only starts and ends with 2; setpriv fails where the uid cannot change.
    QProcess tool;
    tool.start(QStandardPaths::findExecutable(u"setpriv"_s),
               {u"--reuid=%1"_s.arg(OrdinaryUid), u"--regid=%1"_s.arg(OrdinaryUid), u"--clear-groups"_s, m_tool});
    if (!tool.waitForFinished(DeadlineMs) || tool.exitCode() != 2)
        return u"setpriv cannot run the tool as uid %1: %2"_s.arg(OrdinaryUid)
            .arg(QString::fromLocal8Bit(tool.readAllStandardError()).trimmed());
    return QString();
}

void TestHostileFiles::specialFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("loadProblem");
    QTest::addColumn<QString>("saveError");

    const QString notRegularLoad = u"%1 は通常のファイルではないため読み込めません"_s;
    const QString notRegularSave = u"%1 は通常のファイルではないため保存できません"_s;
    const QString noTargetLoad = u"%1 のリンク先が見つからないため読み込めません"_s;
    const QString noTargetSave = u"%1 のリンク先が見つからないため保存できません"_s;
    QTest::newRow("regular file") << u"regular"_s << QString() << QString();
    QTest::newRow("link to a regular file") << u"link to regular"_s << QString() << QString();
    QTest::newRow("FIFO") << u"fifo"_s << notRegularLoad << notRegularSave;
    QTest::newRow("link to /dev/zero") << u"/dev/zero"_s << notRegularLoad << notRegularSave;
    QTest::newRow("link to /dev/urandom") << u"/dev/urandom"_s << notRegularLoad << notRegularSave;
    QTest::newRow("link to a character device") << u"device"_s << notRegularLoad << notRegularSave;
    QTest::newRow("socket") << u"socket"_s << notRegularLoad << notRegularSave;
    QTest::newRow("directory") << u"directory"_s << notRegularLoad << notRegularSave;
    QTest::newRow("dangling link") << u"dangling"_s << noTargetLoad << noTargetSave;
    QTest::newRow("link loop") << u"loop"_s << noTargetLoad << noTargetSave;
}

void TestHostileFiles::specialFile()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, loadProblem);
    QFETCH(QString, saveError);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_s);
    const QByteArray native = QFile::encodeName(path);
    int socket = -1;
    if (kind == u"regular") {
        QVERIFY(writeBytes(path, OwnLines));
    } else if (kind == u"link to regular") {
        QVERIFY(writeBytes(dir.filePath(u"real.ini"_s), OwnLines));
        QVERIFY(QFile::link(u"real.ini"_s, path));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0666), 0);
    } else if (kind.startsWith(u'/')) {
        QVERIFY(QFile::link(kind, path));
    } else if (kind == u"device") {
        // The numbers of /dev/null, in a folder of our own.
        const QString device = dir.filePath(u"device"_s);
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("no device node can be made here (it needs root)");
        QVERIFY(QFile::link(device, path));
    } else if (kind == u"socket") {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socket >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(native.size()) < sizeof(address.sun_path));
        std::copy(native.begin(), native.end(), address.sun_path);
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    } else if (kind == u"directory") {
        QVERIFY(QDir(dir.path()).mkdir(u"Setting.ini"_s));
    } else if (kind == u"dangling") {
        QVERIFY(QFile::link(dir.filePath(u"elsewhere/Setting.ini"_s), path));
    } else if (kind == u"loop") {
        QVERIFY(QFile::link(u"Setting.ini"_s, path));
    }
    const QString before = folderState(dir.path());
    const QString nativePath = QDir::toNativeSeparators(path);

    // Where nothing could be read, the defaults: no name, 東京都.
    const QString problem = loadProblem.isEmpty() ? QString() : loadProblem.arg(nativePath);
    const QString name = loadProblem.isEmpty() ? u"old"_s : QString();
    QCOMPARE(runTool({u"load"_s, path}), u"problem=%1\nName=%2\nAddCB=12\n"_s.arg(problem, name));
    const QString saved = runTool({u"save"_s, path});
    if (saveError.isEmpty()) {
        QCOMPARE(saved, u"saved\n"_s);
        QCOMPARE(loadPersonalData(path).familyName, u"山田"_s);
        QVERIFY(readBytes(path).endsWith("[Other]\r\nX=1\r\n"));
        if (kind == u"link to regular")
            QVERIFY(QFileInfo(path).isSymLink());
    } else {
        QCOMPARE(saved, u"error=%1\n"_s.arg(saveError.arg(nativePath)));
        QCOMPARE(folderState(dir.path()), before);
    }
    if (socket >= 0)
        ::close(socket);
#endif
}

void TestHostileFiles::asOrdinaryUser_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("loadOutput");
    QTest::addColumn<QString>("saveOutput");

    // The user may write the file but not read it: nothing of it is known, so it is not replaced.
    QTest::newRow("unreadable file") << u"unreadable"_s << OwnLines
                                     << u"problem=%1 を読み取る権限がないため読み込めません\nName=\nAddCB=12\n"_s
                                     << u"error=%1 を読み取る権限がないため保存できません\n"_s;
    // A file of the user's in a folder where the user can make no file: saved in place.
    QTest::newRow("writable file in a read-only folder")
        << u"read-only folder"_s << OwnLines << u"problem=\nName=old\nAddCB=12\n"_s << u"saved\n"_s;
    // Saved in place, the new content is shorter than the old (a long address is emptied): nothing of
    // the old may stay after it.
    QTest::newRow("writable file in a read-only folder, shorter after the save")
        << u"read-only folder"_s << OwnLines + "[Setting]\r\nAdd2=" + QByteArray(6000, 'x') + "\r\n"
        << u"problem=\nName=old\nAddCB=12\n"_s << u"saved\n"_s;
}

void TestHostileFiles::asOrdinaryUser()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QByteArray, before);
    QFETCH(QString, loadOutput);
    QFETCH(QString, saveOutput);
    if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_s);
    QVERIFY(writeBytes(path, before));
    const QByteArray native = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(dir.path());
    if (runningAsRoot()) {
        QCOMPARE(::chown(native.constData(), OrdinaryUid, OrdinaryUid), 0);
        if (kind == u"unreadable")
            QCOMPARE(::chown(folder.constData(), OrdinaryUid, OrdinaryUid), 0);
        else
            QCOMPARE(::chmod(folder.constData(), 0755), 0);
    } else if (kind == u"read-only folder") {
        QCOMPARE(::chmod(folder.constData(), 0555), 0);
    }
    QCOMPARE(::chmod(native.constData(), kind == u"unreadable" ? 0200 : 0640), 0);
    struct stat st
    {
    };
    QCOMPARE(::stat(native.constData(), &st), 0);
    const QString stateBefore = folderState(dir.path());
    const QString nativePath = QDir::toNativeSeparators(path);

    const QString loaded = runTool({u"load"_s, path}, true);
    const QString saved = runTool({u"save"_s, path}, true);
    const QString stateAfter = folderState(dir.path());
    ::chmod(folder.constData(), 0700);
    QCOMPARE(loaded, loadOutput.contains(u"%1"_s) ? loadOutput.arg(nativePath) : loadOutput);
    QCOMPARE(saved, saveOutput.contains(u"%1"_s) ? saveOutput.arg(nativePath) : saveOutput);
    if (kind == u"unreadable") {
        QCOMPARE(stateAfter, stateBefore);
        return;
    }
    PersonalData data;
    data.familyName = u"山田"_s;
    data.prefecture = 0;
    QCOMPARE(readBytes(path), updatedSettings(before, data));
    struct stat now
    {
    };
    QCOMPARE(::stat(native.constData(), &now), 0);
    QCOMPARE(now.st_ino, st.st_ino);
    QCOMPARE(now.st_uid, st.st_uid);
    QCOMPARE(now.st_gid, st.st_gid);
    QCOMPARE(now.st_mode, st.st_mode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"Setting.ini"_s});
#endif
}

void TestHostileFiles::inPlaceOnFullDisk()
{
#ifdef Q_OS_UNIX
    ScratchMount mount(64 * 1024);
    if (!mount.isMounted())
        QSKIP(qPrintable(u"no scratch file system: "_s + mount.whyNot()));
    if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    // The folder is root's, the file the ordinary user's: the save goes in place.
    const QString path = mount.path() + u"/Setting.ini"_s;
    QVERIFY(writeBytes(path, OwnLines));
    QCOMPARE(::chown(QFile::encodeName(path).constData(), OrdinaryUid, OrdinaryUid), 0);
    QFile filler(mount.path() + u"/filler"_s);
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) { }
    filler.close();
    const QString before = folderState(mount.path());

    // The new content needs more room than the old: none is left, and the old file stays whole.
    QCOMPARE(runTool({u"save"_s, path, u"big"_s}, true),
             u"error=%1 に書き込めません\n"_s.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(folderState(mount.path()), before);

    QVERIFY(filler.remove());
    QCOMPARE(runTool({u"save"_s, path, u"big"_s}, true), u"saved\n"_s);
    QCOMPARE(loadPersonalData(path).addressLine2, QString(1023, u'あ'));
#endif
}

void TestHostileFiles::hugeFileIsNotSaved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Setting.ini"_s);
    // A crash can leave a file of NUL bytes; this one is one byte over the limit.
    const QByteArray huge(MaxSavedFileBytes + 1, '\0');
    QVERIFY(writeBytes(path, huge));
    QCOMPARE(runTool({u"save"_s, path}),
             u"error=%1 は 16 MB を超えているため保存できません\n"_s.arg(QDir::toNativeSeparators(path)));
    QVERIFY(readBytes(path) == huge);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"Setting.ini"_s});

    // Loading it still works, with the defaults.
    QCOMPARE(runTool({u"load"_s, path}), u"problem=\nName=\nAddCB=12\n"_s);
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
