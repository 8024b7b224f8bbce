#include "PlatformChoice.h"

QByteArray preferredPlatform(const QStringList &arguments, const std::function<QByteArray(const char *)> &environment)
{
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return QByteArray();
    for (const QString &argument : arguments) {
        if (argument == u"-platform" || argument.startsWith(u"-platform="))
            return QByteArray();
    }
    const bool wayland = environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").isEmpty();
    const bool x11 = !environment("DISPLAY").isEmpty();
    return wayland && x11 ? QByteArrayLiteral("xcb") : QByteArray();
}
