#include "ProgramLocation.h"
#include "RegularFile.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "WorkedExample.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <aclapi.h>
#include <windows.h>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(RegularFile::Problem)

namespace {

std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// The number that tells one file from another on its volume: a file rewritten in place keeps it, a file
// replaced by another gets the other's.
quint64 fileIndex(const QString &path)
{
    const HANDLE handle = CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool ok = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    return ok ? (quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow : 0;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Denies everyone the right to add a file to the folder, as a shared folder may for its users.
bool denyNewFiles(const QString &folder)
{
    EXPLICIT_ACCESS_W deny{};
    deny.grfAccessPermissions = FILE_ADD_FILE;
    deny.grfAccessMode = DENY_ACCESS;
    deny.grfInheritance = NO_INHERITANCE;
    BuildTrusteeWithNameW(&deny.Trustee, const_cast<wchar_t *>(L"EVERYONE"));
    PACL old = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    std::wstring path = native(folder);
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &old, nullptr,
                              &descriptor)
        != ERROR_SUCCESS)
        return false;
    PACL denying = nullptr;
    const bool ok = SetEntriesInAclW(1, &deny, old, &denying) == ERROR_SUCCESS
        && SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, denying,
                                 nullptr)
            == ERROR_SUCCESS;
    LocalFree(denying);
    LocalFree(descriptor);
    return ok;
}

} // namespace

// The Windows side of the files: what RegularFile opens and refuses by the system's own calls, the
// rewrite in place where a folder takes no new file, the folder of the settings and the program's path.
class TestWindowsFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void open_data();
    void open();
    void openFileHeldByAnother();
    void overwriteKeepsTheFile();
    void folderTakesNewFile();
    void saveInPlaceWhereNoNewFile();
    void configFolderIsRoaming();
    void programPath();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWindowsFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestWindowsFiles::open_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("writing");
    QTest::addColumn<RegularFile::Problem>("problem");

    using P = RegularFile::Problem;
    QTest::newRow("file, read") << u"file"_s << false << P::None;
    QTest::newRow("file, read and write") << u"file"_s << true << P::None;
    QTest::newRow("read-only file, read") << u"read-only"_s << false << P::None;
    QTest::newRow("read-only file, write") << u"read-only"_s << true << P::NoPermission;
    QTest::newRow("nothing") << u"nothing"_s << false << P::Missing;
    QTest::newRow("nothing, folder missing too") << u"no folder"_s << false << P::Missing;
    QTest::newRow("folder") << u"folder"_s << false << P::NotRegular;
    QTest::newRow("device NUL") << u"device"_s << false << P::NotRegular;
    QTest::newRow("device NUL, write") << u"device"_s << true << P::NotRegular;
}

void TestWindowsFiles::open()
{
    QFETCH(QString, what);
    QFETCH(bool, writing);
    QFETCH(RegularFile::Problem, problem);

    QString path = m_dir->filePath(u"Setting.ini"_s);
    if (what == u"file" || what == u"read-only")
        QVERIFY(writeBytes(path, "[Setting]\r\nName=x\r\n"));
    if (what == u"read-only") {
        QVERIFY(SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_READONLY));
        // Wine keeps the attribute in the Unix mode bits, which do not stop root.
        const HANDLE probe = CreateFileW(native(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (writing && probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
            SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_NORMAL);
            QSKIP("this system lets a read-only file be opened for writing (Wine run by root)");
        }
        if (probe != INVALID_HANDLE_VALUE)
            CloseHandle(probe);
    }
    if (what == u"no folder")
        path = m_dir->filePath(u"gone/Setting.ini"_s);
    if (what == u"folder")
        QVERIFY(QDir(m_dir->path()).mkdir(u"Setting.ini"_s));
    if (what == u"device")
        path = u"//./NUL"_s;

    const RegularFile::Opened opened = RegularFile::open(path, writing ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    QCOMPARE(opened.problem, problem);
    QCOMPARE(bool(opened.file), problem == RegularFile::Problem::None);
    if (opened.file)
        QCOMPARE(opened.file->readAll(), QByteArray("[Setting]\r\nName=x\r\n"));
    if (what == u"read-only")
        SetFileAttributesW(native(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

void TestWindowsFiles::openFileHeldByAnother()
{
    // A program that opened the file without sharing it: the open fails and says so, it does not wait.
    const QString path = m_dir->filePath(u"Setting.ini"_s);
    QVERIFY(writeBytes(path, "x"));
    const HANDLE held = CreateFileW(native(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(held != INVALID_HANDLE_VALUE);
    const RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadOnly);
    CloseHandle(held);
    QCOMPARE(opened.problem, RegularFile::Problem::Failed);
}

void TestWindowsFiles::overwriteKeepsTheFile()
{
    const QString path = m_dir->filePath(u"Setting.ini"_s);
    QVERIFY(writeBytes(path, QByteArray(100, 'o')));
    const quint64 before = fileIndex(path);
    QVERIFY(before != 0);
    for (const QByteArray &bytes : {QByteArray(3000, 'g'), QByteArray("short"), QByteArray()}) {
        RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadWrite | QIODevice::Unbuffered);
        QVERIFY(opened.file);
        QVERIFY(RegularFile::overwrite(*opened.file, bytes));
        opened.file.reset();
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(fileIndex(path), before);
    }
}

void TestWindowsFiles::folderTakesNewFile()
{
    QVERIFY(RegularFile::folderTakesNewFile(m_dir->path()));
    // The read-only attribute means nothing to a folder: files are still made in it.
    QVERIFY(SetFileAttributesW(native(m_dir->path()).c_str(), FILE_ATTRIBUTE_READONLY));
    QVERIFY(RegularFile::folderTakesNewFile(m_dir->path()));
    SetFileAttributesW(native(m_dir->path()).c_str(), FILE_ATTRIBUTE_NORMAL);

    const QString closed = m_dir->filePath(u"closed"_s);
    QVERIFY(QDir().mkdir(closed));
    QVERIFY(denyNewFiles(closed));
    QVERIFY(!RegularFile::folderTakesNewFile(closed));
    QVERIFY(!RegularFile::folderTakesNewFile(m_dir->filePath(u"missing"_s)));
}

void TestWindowsFiles::saveInPlaceWhereNoNewFile()
{
    // Where the folder takes a new file the save replaces the file, so that a failure leaves the old one
    // whole; where it takes none, the file is rewritten in place as the old program did.
    const QString open = m_dir->filePath(u"open"_s);
    const QString closed = m_dir->filePath(u"closed"_s);
    for (const QString &folder : {open, closed}) {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(writeSettingsTemplate(folder + u"/Setting.ini"_s));
    }
    QVERIFY(denyNewFiles(closed));
    for (const QString &folder : {open, closed}) {
        const QString path = folder + u"/Setting.ini"_s;
        const quint64 before = fileIndex(path);
        savePersonalData(path, workedExample());
        QCOMPARE(readBytes(path), workedExampleFile());
        QCOMPARE(fileIndex(path) == before, folder == closed);
    }
}

void TestWindowsFiles::configFolderIsRoaming()
{
    // The roaming folder, which follows the user to other machines: as %APPDATA% names it, and as the
    // system records it where the variable is missing or no absolute path.
    const QString appData = qEnvironmentVariable("APPDATA");
    QVERIFY(QDir::isAbsolutePath(appData));
    const auto restore = qScopeGuard([&] { qputenv("APPDATA", appData.toLocal8Bit()); });
    QCOMPARE(userConfigFolder(), QDir::fromNativeSeparators(appData));
    for (const char *other : {"", "relative\\folder"}) {
        qputenv("APPDATA", other);
        QCOMPARE(userConfigFolder().toLower(), QDir::fromNativeSeparators(appData).toLower());
    }
    qputenv("APPDATA", "D:\\Roaming\\elsewhere");
    QCOMPARE(userConfigFolder(), u"D:/Roaming/elsewhere"_s);
}

void TestWindowsFiles::programPath()
{
    const QString path = runningExecutablePath();
    QVERIFY(QDir::isAbsolutePath(path));
    QVERIFY(path.endsWith(u"/tst_windowsfiles.exe"_s, Qt::CaseInsensitive));
    QCOMPARE(path.toLower(), QCoreApplication::applicationFilePath().toLower());
}

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "tst_windowsfiles.moc"
