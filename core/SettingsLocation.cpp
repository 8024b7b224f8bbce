#include "SettingsLocation.h"

#include "ProgramLocation.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Install rules put the program into bin/ (/usr/bin, /usr/local/bin, ~/.local/bin, /opt/…/bin), and
// nobody may write there or look there for personal data.
constexpr QStringView InstalledFolderName = u"bin";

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

    // Named as the user knows it, since without a home there is no path to give.
    if (facts.configHome.isEmpty() || !QDir::isAbsolutePath(facts.configHome))
        return unusable(QStringLiteral("~/.config/%1\nホームフォルダーが分からない（環境変数 HOME "
                                       "が設定されていない）ため、このフォルダーを使えず、設定を読み込むことも"
                                       "保存することもできません")
                            .arg(QLatin1StringView(SettingsFolderName)));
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
    // Without $HOME Qt takes the root folder for the home, which would put the settings into /.config.
    const QString home = QDir::homePath();
    if (QDir(home).isRoot() && QDir::cleanPath(facts.configHome) == QDir::cleanPath(home + QStringLiteral("/.config")))
        facts.configHome.clear();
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
