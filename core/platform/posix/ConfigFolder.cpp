#include "SettingsLocation.h"

#include <QDir>
#include <QStandardPaths>

QString userConfigFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // The XDG rules say a relative $XDG_CONFIG_HOME is to be ignored; Qt takes it as it is.
    if (!QDir::isAbsolutePath(folder))
        return QDir::homePath() + QStringLiteral("/.config");
    return folder;
}
