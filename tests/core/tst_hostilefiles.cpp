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
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The throwaway user the permission cases run as when the suite runs as root.
constexpr int OrdinaryUid = 65534;
// Another user, who needs no account: only the numbers are given to files.
constexpr int OtherUid = 1234;
constexpr int RootUid = 0;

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

#ifdef Q_OS_LINUX
// What the system keeps of a file besides its bytes, as a save must leave it: owner, group, mode, and
// every extended attribute (ACL entries among them) with its value.
QString identityOf(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(native.constData(), &st) != 0)
        return u"missing"_s;
    QStringList lines{u"uid=%1 gid=%2 mode=%3"_s.arg(st.st_uid).arg(st.st_gid).arg(st.st_mode, 0, 8)};
    QByteArray names(::listxattr(native.constData(), nullptr, 0), '\0');
    names.resize(qMax<ssize_t>(0, ::listxattr(native.constData(), names.data(), names.size())));
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value(::getxattr(native.constData(), name.constData(), nullptr, 0), '\0');
        value.resize(qMax<ssize_t>(0, ::getxattr(native.constData(), name.constData(), value.data(), value.size())));
        lines << QString::fromLatin1(name + '=' + value.toHex());
    }
    lines.sort();
    return lines.join(u'\n');
}

ino_t inodeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Whether the group of uid 0 holds root alone, as on Debian: a folder writable by it is root's alone.
bool rootsGroupIsPrivate()
{
    const group *entry = ::getgrgid(0);
    if (!entry || entry->gr_mem[0])
        return false;
    ::setpwent();
    bool alone = true;
    while (const passwd *user = ::getpwent())
        alone = alone && (user->pw_gid != 0 || user->pw_uid == 0);
    ::endpwent();
    return alone;
}
#endif

[[maybe_unused]] bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(DeadlineMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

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
    void sharedFolder_data();
    void sharedFolder();
    void keepsIdentity_data();
    void keepsIdentity();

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
        m_tool = copyForOtherUsers(m_tool, m_toolDir);
        QVERIFY(!m_tool.isEmpty());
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

void TestHostileFiles::sharedFolder_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("folderGroup");
    QTest::addColumn<int>("fileOwner");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("linkOwner"); // -1: Setting.ini is the file; else a link of this user's to it
    QTest::addColumn<QString>("outcome");

    // The folder is root's; the ordinary user saves.
    // clang-format off
    QTest::newRow("folder others may write")
        << 0777 << RootUid << OrdinaryUid << 0600 << -1 << u"open folder"_s;
    QTest::newRow("folder group-writable by a shared group")
        << 0775 << OrdinaryUid << OrdinaryUid << 0600 << -1 << u"open folder"_s;
    // Writable by root's own group is writable by root alone: not refused, and saved in place as the
    // user may not write there.
    QTest::newRow("folder group-writable by its owner's own group")
        << 0775 << RootUid << OrdinaryUid << 0600 << -1 << u"in place"_s;
    // The user's own file elsewhere, reached through a link that another user planted.
    QTest::newRow("link of another user in a folder others may write")
        << 0777 << RootUid << OrdinaryUid << 0600 << OtherUid << u"foreign link"_s;
    QTest::newRow("link of another user in a sticky folder")
        << 01777 << RootUid << OrdinaryUid << 0600 << OtherUid << u"foreign link"_s;
    QTest::newRow("link of root's")
        << 0755 << RootUid << OrdinaryUid << 0600 << RootUid << u"replaced"_s;
    // A shared sticky folder: the rename over another user's file is refused, but the file is writable.
    QTest::newRow("sticky folder, another user's file that all may write")
        << 01777 << RootUid << OtherUid << 0666 << -1 << u"in place"_s;
    QTest::newRow("sticky folder, the user's own file")
        << 01777 << RootUid << OrdinaryUid << 0600 << -1 << u"replaced"_s;
    // clang-format on
}

// A save refuses a file that others could swap for a link (a folder they may write, a link of theirs)
// and says which folder; in a shared sticky folder it saves what it may write in place.
void TestHostileFiles::sharedFolder()
{
#ifdef Q_OS_UNIX
    QFETCH(int, folderMode);
    QFETCH(int, folderGroup);
    QFETCH(int, fileOwner);
    QFETCH(int, fileMode);
    QFETCH(int, linkOwner);
    QFETCH(QString, outcome);
    if (!runningAsRoot())
        QSKIP("the files of other users are made as root");
    if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
#ifdef Q_OS_LINUX
    if (folderGroup == RootUid && (folderMode & 020) && !rootsGroupIsPrivate())
        QSKIP("the group of uid 0 holds other users here");
#endif

    QTemporaryDir base;
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString shared = base.filePath(u"shared"_s);
    const QString own = base.filePath(u"own"_s);
    QVERIFY(QDir().mkdir(shared) && QDir().mkdir(own));
    QCOMPARE(::chown(QFile::encodeName(shared).constData(), RootUid, folderGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(folderMode)), 0);
    QCOMPARE(::chown(QFile::encodeName(own).constData(), OrdinaryUid, OrdinaryUid), 0);
    QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0700), 0);

    const QString path = shared + u"/Setting.ini"_s;
    // Where a link stands at the place of Setting.ini, the file it leads to is the user's own.
    const QString file = linkOwner < 0 ? path : own + u"/profile"_s;
    QVERIFY(writeBytes(file, OwnLines));
    QCOMPARE(::chown(QFile::encodeName(file).constData(), fileOwner, fileOwner), 0);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), mode_t(fileMode)), 0);
    if (linkOwner >= 0) {
        QVERIFY(QFile::link(file, path));
        QCOMPARE(::lchown(QFile::encodeName(path).constData(), linkOwner, linkOwner), 0);
    }
    struct stat before
    {
    };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);
    const QString sharedBefore = folderState(shared);
    const QString ownBefore = folderState(own);

    const QString saved = runTool({u"save"_s, path}, true);
    if (outcome == u"open folder" || outcome == u"foreign link") {
        const QString why = outcome == u"open folder"
            ? u"このフォルダーはほかのユーザーも書き込めるため、ここには設定を保存できません"_s
            : u"このフォルダーの Setting.ini はほかのユーザーが作ったリンクのため、ここには設定を保存できません"_s;
        QCOMPARE(saved, u"error=%1\n%2\n"_s.arg(QDir::toNativeSeparators(shared), why));
        QCOMPARE(folderState(shared), sharedBefore);
        QCOMPARE(folderState(own), ownBefore);
        return;
    }
    QCOMPARE(saved, u"saved\n"_s);
    PersonalData data;
    data.familyName = u"山田"_s;
    data.prefecture = 0;
    QCOMPARE(readBytes(file), updatedSettings(OwnLines, data));
    struct stat after
    {
    };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &after), 0);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino == before.st_ino, outcome == u"in place");
    if (linkOwner >= 0)
        QVERIFY(QFileInfo(path).isSymLink());
#else
    QSKIP("permission bits are a Unix matter");
#endif
}

void TestHostileFiles::keepsIdentity_data()
{
    QTest::addColumn<bool>("asRoot");
    QTest::addColumn<int>("fileGroup");
    QTest::addColumn<bool>("secondName");
    QTest::addColumn<bool>("replaced");

    // Root may give the new file the user's owner and group: the file stays the user's.
    QTest::newRow("root saves a user's file") << true << OrdinaryUid << false << true;
    QTest::newRow("the user saves the file") << false << OrdinaryUid << false << true;
    // A group the user is not in cannot be given to a new file: the old one is written in place.
    QTest::newRow("the user's file in a group the user is not in") << false << RootUid << false << false;
    // A new file would leave the other name with the old values.
    QTest::newRow("a file of two names") << false << OrdinaryUid << true << false;
}

// A save leaves the file the user's, with its group, mode, ACL entries and extended attributes, whoever
// saves it; the user can still save it after root did.
void TestHostileFiles::keepsIdentity()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, asRoot);
    QFETCH(int, fileGroup);
    QFETCH(bool, secondName);
    QFETCH(bool, replaced);
    if (!runningAsRoot())
        QSKIP("the files of another user are made as root");
    if (const QString whyNot = whyNotOrdinaryUser(); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    const QString setfacl = QStandardPaths::findExecutable(u"setfacl"_s);
    if (setfacl.isEmpty())
        QSKIP("setfacl is missing (Debian's acl, which scripts/install-deps installs)");

    QTemporaryDir base;
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString folder = base.filePath(u"home"_s);
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(::chown(QFile::encodeName(folder).constData(), OrdinaryUid, OrdinaryUid), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    const QString path = folder + u"/Setting.ini"_s;
    const QByteArray native = QFile::encodeName(path);
    QVERIFY(writeBytes(path, OwnLines));
    QCOMPARE(::chown(native.constData(), OrdinaryUid, fileGroup), 0);
    QCOMPARE(::chmod(native.constData(), 0660), 0);
    if (!runs(setfacl, {u"-m"_s, u"u:%1:r"_s.arg(OtherUid), path}))
        QSKIP("this file system takes no ACL entries");
    const QByteArray origin = "\x81\x40 downloaded";
    if (::setxattr(native.constData(), "user.origin", origin.constData(), size_t(origin.size()), 0) != 0)
        QSKIP("this file system takes no extended attributes of users");
    if (secondName)
        QCOMPARE(::link(native.constData(), QFile::encodeName(folder + u"/second.ini"_s).constData()), 0);
    const QString identity = identityOf(path);
    QVERIFY2(identity.contains(u"system.posix_acl_access="_s), qPrintable(identity));
    QVERIFY2(identity.contains(u"user.origin="_s), qPrintable(identity));
    const ino_t inode = inodeOf(path);

    QCOMPARE(runTool({u"save"_s, path}, !asRoot), u"saved\n"_s);
    PersonalData data;
    data.familyName = u"山田"_s;
    data.prefecture = 0;
    QCOMPARE(readBytes(path), updatedSettings(OwnLines, data));
    QCOMPARE(identityOf(path), identity);
    QCOMPARE(inodeOf(path) != inode, replaced);
    if (secondName)
        QCOMPARE(readBytes(folder + u"/second.ini"_s), readBytes(path));
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    QCOMPARE(names, secondName ? QStringList({u"Setting.ini"_s, u"second.ini"_s}) : QStringList{u"Setting.ini"_s});
    // The user's next save works as before.
    QCOMPARE(runTool({u"save"_s, path, u"big"_s}, true), u"saved\n"_s);
    QCOMPARE(identityOf(path), identity);
#else
    QSKIP("ACL entries and extended attributes are read with Linux's calls here");
#endif
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
