#include "SettingsLocation.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <climits>
#include <unistd.h>
#endif

namespace {

// Install rules put the program into bin/ (/usr/bin, /usr/local/bin, ~/.local/bin, /opt/…/bin), and
// nobody may write there or look there for personal data.
constexpr QStringView InstalledFolderName = u"bin";

bool isReadableName(const QString &path)
{
    return !path.contains(QChar::ReplacementCharacter);
}

SettingsLocation unusable(const QString &problem)
{
    SettingsLocation location;
    location.problem = problem;
    return location;
}

SettingsLocation unreadableFolder(const QString &folder)
{
    return unusable(
        QStringLiteral("%1\nこのフォルダーの名前を読み取れないため、設定を読み込むことも保存することもできません")
            .arg(QDir::toNativeSeparators(folder)));
}

QString settingsIn(const QString &folder)
{
    return folder + u'/' + QLatin1StringView(SettingsFileName);
}

} // namespace

SettingsLocation chooseSettingsLocation(const SettingsFacts &facts)
{
    const QString &executable = facts.executablePath;
    // Never the working directory: it may hold someone else's Setting.ini.
    if (executable.isEmpty() || !QDir::isAbsolutePath(executable))
        return unusable(
            QStringLiteral("プログラムの場所が分からないため、設定を読み込むことも保存することもできません"));

    const QString folder = QFileInfo(executable).path();
    SettingsLocation location;
    if (QFileInfo(folder).fileName() != InstalledFolderName
        || (facts.settingsBesideExecutable && isReadableName(folder))) {
        // A name with U+FFFD would reach some other folder, or none.
        if (!isReadableName(folder))
            return unreadableFolder(folder);
        location.kind = SettingsLocation::Kind::BesideProgram;
        location.path = settingsIn(folder);
        return location;
    }

    if (facts.configHome.isEmpty() || !QDir::isAbsolutePath(facts.configHome))
        return unusable(
            QStringLiteral("設定フォルダーの場所が分からないため、設定を読み込むことも保存することもできません"));
    if (!isReadableName(facts.configHome))
        return unreadableFolder(facts.configHome);
    location.kind = SettingsLocation::Kind::ConfigFolder;
    location.folderToCreate = QDir::cleanPath(facts.configHome) + u'/' + QLatin1StringView(SettingsFolderName);
    location.path = settingsIn(location.folderToCreate);
    return location;
}

SettingsFacts settingsFacts(const QString &executablePath)
{
    SettingsFacts facts;
    facts.executablePath = executablePath;
    if (isFaithfulAbsolutePath(executablePath)) {
        const QFileInfo beside(settingsIn(QFileInfo(executablePath).path()));
        facts.settingsBesideExecutable = beside.exists() || beside.isSymLink();
    }
    facts.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The XDG rules say a relative $XDG_CONFIG_HOME is to be ignored; Qt takes it as it is.
    if (!QDir::isAbsolutePath(facts.configHome))
        facts.configHome = QDir::homePath() + QStringLiteral("/.config");
    return facts;
}

bool createSettingsFolder(const QString &folder)
{
    if (folder.isEmpty())
        return true;
    // The XDG rules ask for 0700 on a config folder that has to be made, the parents included.
    QStringList missing;
    for (QString at = QDir::cleanPath(folder); !QFileInfo(at).exists() && !QFileInfo(at).isSymLink();) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString &path : std::as_const(missing)) {
        if (!QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return QFileInfo(folder).isDir();
}

bool isFaithfulAbsolutePath(const QString &path)
{
    return QDir::isAbsolutePath(path) && isReadableName(path);
}

QString runningExecutablePath()
{
#ifdef Q_OS_LINUX
    // Qt gives an empty path when a folder's name is not UTF-8 (a Windows archive unpacked with
    // Shift-JIS names), and an empty path must not turn into the working directory. The link read as
    // bytes keeps the folder; decoding it marks what cannot be read with U+FFFD.
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length > 0 && length < target.size())
        return QFile::decodeName(target.first(length));
#endif
    // Without /proc, Qt finds the program from its first argument. On Windows it asks
    // GetModuleFileNameW, whose UTF-16 path Qt holds without loss.
    return QCoreApplication::applicationFilePath();
}
