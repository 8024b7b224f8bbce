/*
 * Both functions take the command line and an environment lookup passed in as a function, so they
 * read no global state of their own. preferredPlatform answers whether to force X11 before
 * QApplication exists, and platformsToTry predicts the plugin list Qt will walk, so a failure to
 * connect can be foreseen.
 */
#include "PlatformChoice.h"

QByteArray preferredPlatform(const QStringList &arguments, const std::function<QByteArray(const char *)> &environment)
{
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return QByteArray();
    for (const QString &argument : arguments) {
        // Every argument is checked, including the first, and both the separate form and the
        // "-platform=NAME" form count as the user's choice.
        if (argument == u"-platform" || argument.startsWith(u"-platform="))
            return QByteArray();
    }
    // For example, XDG_SESSION_TYPE=wayland with DISPLAY=:0 gives "xcb", while WAYLAND_DISPLAY set
    // without DISPLAY gives the empty array.
    const bool wayland = environment("XDG_SESSION_TYPE") == "wayland" || !environment("WAYLAND_DISPLAY").isEmpty();
    const bool x11 = !environment("DISPLAY").isEmpty();
    return wayland && x11 ? QByteArrayLiteral("xcb") : QByteArray();
}

QList<QByteArray> platformsToTry(const QStringList &arguments,
                                 const std::function<QByteArray(const char *)> &environment)
{
    QByteArray chosen = environment("QT_QPA_PLATFORM");
    // As QGuiApplication reads its arguments: "-platform NAME" or "--platform NAME", the last one counts.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-platform" || arguments[i] == u"--platform")
            chosen = arguments[++i].toLocal8Bit();
    }
    if (chosen.isEmpty()) {
        QList<QByteArray> order;
        if (!environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland")
            order << QByteArrayLiteral("wayland");
        order << QByteArrayLiteral("xcb");
        return order;
    }
    // For example, "wayland;;xcb" splits into "wayland", "" and "xcb"; the empty piece is dropped,
    // leaving two plugins.
    QList<QByteArray> order = chosen.split(';');
    order.removeAll(QByteArray());
    return order;
}
