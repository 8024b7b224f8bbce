#include "platform/Platform.h"

#include "PlatformChoice.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const Reply reply(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr),
                      &std::free);
    return reply ? static_cast<xcb_intern_atom_reply_t *>(reply.get())->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::optional<quint32> cardinal(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const Reply reply(xcb_get_property_reply(connection,
                                             xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1),
                                             nullptr),
                      &std::free);
    auto *value = static_cast<xcb_get_property_reply_t *>(reply.get());
    if (!value || value->format != 32 || xcb_get_property_value_length(value) < 4)
        return std::nullopt;
    return *static_cast<const quint32 *>(xcb_get_property_value(value));
}

QStringList mainArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QByteArray environment(const char *name)
{
    return qgetenv(name);
}

// The X server that Qt's xcb plugin opens: the -display argument's, else DISPLAY's. Empty when it can
// be reached, with connection left open; else where it was looked for.
QString unreachableX11(const QStringList &arguments, xcb_connection_t *&connection)
{
    QByteArray display = qgetenv("DISPLAY");
    QString described = display.isEmpty() ? QStringLiteral("DISPLAY unset")
                                          : QStringLiteral("DISPLAY=\"%1\"").arg(QString::fromLocal8Bit(display));
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-display" || arguments[i] == u"--display") {
            display = arguments[++i].toLocal8Bit();
            described = QStringLiteral("-display \"%1\"").arg(arguments[i]);
        }
    }
    connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection) == 0)
        return QString();
    xcb_disconnect(connection);
    connection = nullptr;
    return described;
}

// The Wayland compositor's socket, as libwayland-client finds it: WAYLAND_DISPLAY, by default
// wayland-0, in XDG_RUNTIME_DIR unless it is a path of its own.
QString unreachableWayland()
{
    // A socket handed down already connected.
    if (!qgetenv("WAYLAND_SOCKET").isEmpty())
        return QString();
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    QString described = name.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY unset")
                                       : QStringLiteral("WAYLAND_DISPLAY=\"%1\"").arg(QString::fromLocal8Bit(name));
    if (name.isEmpty())
        name = "wayland-0";
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!name.startsWith('/') && runtime.isEmpty())
        return described + QStringLiteral(" without XDG_RUNTIME_DIR");
    const QByteArray path = name.startsWith('/') ? name : runtime + '/' + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return described;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool reached =
        socketFd >= 0 && ::connect(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (socketFd >= 0)
        ::close(socketFd);
    return reached ? QString() : described;
}

} // namespace

Platform::DisplayProbe::DisplayProbe(int argc, const char *const *argv)
{
    const QStringList arguments = mainArguments(argc, argv);
    QStringList unreachable;
    for (const QByteArray &platform : platformsToTry(arguments, environment)) {
        const QByteArray plugin = platform.split(':').first();
        QString display;
        if (plugin == "xcb") {
            xcb_connection_t *connection = nullptr;
            display = unreachableX11(arguments, connection);
            m_connection = connection;
        } else if (plugin.startsWith("wayland")) {
            display = unreachableWayland();
        } else {
            return; // offscreen, minimal, vnc, a framebuffer: nothing to connect to first
        }
        if (display.isEmpty())
            return;
        unreachable << display;
    }
    m_unreachable = unreachable.join(u", ");
}

Platform::DisplayProbe::~DisplayProbe()
{
    release();
}

void Platform::DisplayProbe::release()
{
    if (m_connection)
        xcb_disconnect(static_cast<xcb_connection_t *>(m_connection));
    m_connection = nullptr;
}

void Platform::choosePlatformPlugin(int argc, const char *const *argv)
{
    const QByteArray platform = preferredPlatform(mainArguments(argc, argv), environment);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

// Qt has no call for it: the window manager moves a window to another desktop when asked by a
// _NET_WM_DESKTOP message, and refuses to activate one on another desktop (openbox marks it urgent).
void Platform::moveToCurrentDesktop(QWidget *window)
{
    // The offscreen platform answers for X11 as well, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != u"xcb")
        return;
    constexpr quint32 AllDesktops = 0xFFFFFFFF;
    constexpr quint32 FromApplication = 1;
    const auto id = xcb_window_t(window->winId());
    const Reply geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return;
    const xcb_window_t root = static_cast<xcb_get_geometry_reply_t *>(geometry.get())->root;
    const xcb_atom_t desktopAtom = internAtom(connection, "_NET_WM_DESKTOP");
    const std::optional<quint32> current = cardinal(connection, root, internAtom(connection, "_NET_CURRENT_DESKTOP"));
    const std::optional<quint32> own = cardinal(connection, id, desktopAtom);
    if (!current || !own || *own == *current || *own == AllDesktops)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = desktopAtom;
    event.data.data32[0] = *current;
    event.data.data32[1] = FromApplication;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

void Platform::allowForegroundHandOver()
{
    // X11 window managers judge a request to activate by the window's own timestamps, not by who has
    // the focus now: nothing to hand over.
}
