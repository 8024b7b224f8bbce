#include "SingleInstance.h"

#include "MainWindow.h"
#include "platform/LocalDoorbell.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#ifdef TEGARU_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#endif

using namespace Qt::StringLiterals;

namespace {

// The second start ends within a second, whatever the first one is doing.
constexpr int HandOverMs = 800;
constexpr int RetryMs = 20;

// Links resolved, so that two ways to one file are one file. The file need not exist yet: the
// deepest existing folder on its way is resolved and the rest appended.
QString canonicalPath(const QString &path)
{
    QString tail;
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QString canonical = QFileInfo(at).canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(canonical + tail);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            return QDir::cleanPath(path);
        tail.prepend(u'/' + QFileInfo(at).fileName());
        at = parent;
    }
}

#ifdef TEGARU_HAVE_XCB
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

// Qt has no call for it: the window manager moves a window to another desktop when asked by a
// _NET_WM_DESKTOP message, and refuses to activate one on another desktop (openbox marks it urgent).
void moveToCurrentDesktop(QWidget *window)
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
#else
// Elsewhere the window system brings a window to the desktop in use when it is activated.
void moveToCurrentDesktop(QWidget *) { }
#endif

void comeForward()
{
    // Before the window is first shown (a message box of the start-up is open) only that box comes.
    if (MainF && MainF->isVisible())
        bringToFront(MainF);
    if (QWidget *modal = QApplication::activeModalWidget())
        bringToFront(modal);
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath)
{
    // Qt makes sure that this folder belongs to the user alone, so the key needs only the file.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (settingsPath.isEmpty() || runtime.isEmpty())
        return;
    const QByteArray key =
        QCryptographicHash::hash(QFile::encodeName(canonicalPath(settingsPath)), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    const QString base = runtime + u"/tegaru-copy-"_s + QString::fromLatin1(key);
    m_lock = std::make_unique<QLockFile>(base + u".lock"_s);
    // Only an owner that is gone makes the lock stale, never its age: a window may stay open for weeks.
    m_lock->setStaleLockTime(0);

    const QDeadlineTimer deadline(HandOverMs);
    bool ownerUnknown = false;
    for (;;) {
        if (m_lock->tryLock(0)) {
            m_doorbell = std::make_unique<LocalDoorbell>(comeForward);
            // Should it fail, later starts find nobody to ask and start as well.
            m_doorbell->listen(base);
            return;
        }
        // A runtime folder that cannot be written guards nothing; the program still starts.
        if (m_lock->error() != QLockFile::LockFailedError)
            break;
        qint64 pid = 0;
        QString host, application;
        if (!m_lock->getLockInfo(&pid, &host, &application)) {
            // A lock cut short (a full disk, a crash while it was written) names no owner and would
            // never go stale. One that stays so for a retry is no lock being written: it goes.
            if (ownerUnknown && m_lock->removeStaleLockFile())
                continue;
            ownerUnknown = true;
        } else if (LocalDoorbell::ring(base, deadline)) {
            // The connection is the whole request.
            m_handedOver = true;
            break;
        }
        // The owner lives but does not answer: it is starting, or hangs. Rather two windows than none.
        if (deadline.hasExpired())
            break;
        QThread::msleep(RetryMs);
    }
    m_lock.reset();
}

SingleInstance::~SingleInstance() = default;

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    moveToCurrentDesktop(window);
    window->raise();
    window->activateWindow();
}
