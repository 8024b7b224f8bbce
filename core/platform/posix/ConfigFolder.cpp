#include "SettingsLocation.h"

#include <QDir>
#include <QStandardPaths>

QString userConfigFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The XDG rules say a relative $XDG_CONFIG_HOME is to be ignored; Qt takes it as it is.
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    // Without $HOME Qt takes the root folder for the home, which would put the settings into /.config.
    const QString home = QDir::homePath();
    if (QDir(home).isRoot() && QDir::cleanPath(folder) == QDir::cleanPath(home + QStringLiteral("/.config")))
        return QString();
    return folder;
}
