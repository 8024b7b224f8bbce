#include "platform/Platform.h"

#include "PlatformChoice.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <xcb/xcb.h>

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

} // namespace

void Platform::choosePlatformPlugin(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray platform = preferredPlatform(arguments, [](const char *name) { return qgetenv(name); });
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

void Platform::allowForegroundHandOver(qint64)
{
    // X11 window managers judge a request to activate by the window's own timestamps, not by who has
    // the focus now: nothing to hand over.
}
