#include "SettingsLocation.h"

#include <QDir>

#include <shlobj.h>

QString userConfigFolder()
{
    // Roaming, as settings of the user's own are on Windows; Qt's GenericConfigLocation is the local
    // folder. %APPDATA% names it for every user's programs, and is taken first, so that it can be
    // pointed elsewhere as $XDG_CONFIG_HOME can on Unix; without it, the system's own record.
    const QString fromEnvironment = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (QDir::isAbsolutePath(fromEnvironment))
        return fromEnvironment;
    PWSTR folder = nullptr;
    QString path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &folder)))
        path = QDir::fromNativeSeparators(QString::fromWCharArray(folder));
    CoTaskMemFree(folder);
    return path;
}
