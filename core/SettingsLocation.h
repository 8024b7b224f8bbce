#pragma once

#include <QString>

// Where Setting.ini lives. A portable copy (the unpacked folder, the build tree, the program copied
// alone anywhere) keeps it beside the program. An installed copy, which is one in a folder named bin
// as every install puts it, keeps it in the user's config folder instead, unless a Setting.ini
// already lies beside it from an older install.

// The folder of ours inside the user's config folder.
inline constexpr const char *SettingsFolderName = "tegaru-copy";

// What the rule needs to know about the running copy; settingsFacts() gathers them, tests give them.
struct SettingsFacts
{
    // As runningExecutablePath() gives it: absolute; empty when unknown; U+FFFD where the system's
    // name could not be decoded, so that it names no real file.
    QString executablePath;
    // Anything named Setting.ini beside the program, a dangling link included.
    bool settingsBesideExecutable = false;
    // $XDG_CONFIG_HOME, or ~/.config; empty when neither names a folder (no $HOME).
    QString configHome;
};

struct SettingsLocation
{
    enum class Kind { BesideProgram, ConfigFolder, Unusable };

    Kind kind = Kind::Unusable;
    // The settings file; empty when the file cannot be named.
    QString path;
    // What to create before the file is written: the folder of ours in the config folder.
    QString folderToCreate;
    // Why there is no path, as the user is told.
    QString problem;
};

SettingsLocation chooseSettingsLocation(const SettingsFacts &facts);

// Looks at the file system and the environment for the copy at executablePath.
SettingsFacts settingsFacts(const QString &executablePath);

inline SettingsLocation locateSettings(const QString &executablePath)
{
    return chooseSettingsLocation(settingsFacts(executablePath));
}

// Creates the folder, and any missing parent, with access for its owner only: it holds personal
// data. A folder that exists is left as it is. True when the folder exists afterwards, and for an
// empty folder, which asks for nothing.
bool createSettingsFolder(const QString &folder);
