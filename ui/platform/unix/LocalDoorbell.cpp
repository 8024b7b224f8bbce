#include "platform/LocalDoorbell.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listener with a full backlog is busy, not gone.
constexpr int BusyRetryMs = 10;

std::optional<sockaddr_un> socketAddress(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

// Non-blocking and closed on exec, set apart from socket() for the systems without SOCK_NONBLOCK.
int openSocket()
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket >= 0
        && (::fcntl(socket, F_SETFD, FD_CLOEXEC) != 0
            || ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK) != 0)) {
        ::close(socket);
        return -1;
    }
    return socket;
}

const sockaddr *asSockaddr(const sockaddr_un &address)
{
    return reinterpret_cast<const sockaddr *>(&address);
}

// Whether a connection that the system could not make at once is made before the deadline.
bool connectedInTime(int socket, const QDeadlineTimer &deadline)
{
    pollfd writable{socket, POLLOUT, 0};
    if (::poll(&writable, 1, int(qMax<qint64>(0, deadline.remainingTime()))) != 1)
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

} // namespace

// The listening socket and its file, both gone with it, as with QLocalServer.
class LocalDoorbell::Listener
{
public:
    Listener(int socket, QByteArray path)
        : m_socket(socket)
        , m_path(std::move(path))
        , m_notifier(socket, QSocketNotifier::Read)
    {
    }
    ~Listener()
    {
        ::close(m_socket);
        ::unlink(m_path.constData());
    }

    int socket() const { return m_socket; }
    QSocketNotifier *notifier() { return &m_notifier; }

private:
    int m_socket;
    QByteArray m_path;
    QSocketNotifier m_notifier;
};

LocalDoorbell::LocalDoorbell(std::function<void()> rung)
    : m_rung(std::move(rung))
{
}

LocalDoorbell::~LocalDoorbell() = default;

bool LocalDoorbell::listen(const QString &name)
{
    const std::optional<sockaddr_un> address = socketAddress(name);
    if (!address)
        return false;
    const int socket = openSocket();
    if (socket < 0)
        return false;
    // A killed process leaves its socket file behind, and binding over it would fail.
    ::unlink(address->sun_path);
    if (::bind(socket, asSockaddr(*address), sizeof *address) != 0) {
        ::close(socket);
        return false;
    }
    m_listener = std::make_unique<Listener>(socket, QByteArray(address->sun_path));
    // The folder is the user's alone already; the socket is too, as QLocalServer::UserAccessOption makes it.
    if (::chmod(address->sun_path, S_IRWXU) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        m_listener.reset();
        return false;
    }
    QObject::connect(m_listener->notifier(), &QSocketNotifier::activated, m_listener->notifier(), [this] {
        int accepted;
        while ((accepted = ::accept(m_listener->socket(), nullptr, nullptr)) >= 0)
            ::close(accepted);
        m_rung();
    });
    return true;
}

bool LocalDoorbell::ring(const QString &name, const QDeadlineTimer &deadline)
{
    const std::optional<sockaddr_un> address = socketAddress(name);
    if (!address)
        return false;
    for (;;) {
        const int socket = openSocket();
        if (socket < 0)
            return false;
        const bool connected = ::connect(socket, asSockaddr(*address), sizeof *address) == 0
            || (errno == EINPROGRESS && connectedInTime(socket, deadline));
        const int error = errno;
        ::close(socket);
        // Nobody listens (ECONNREFUSED) or there is no socket (ENOENT): the caller decides whether to wait.
        if (connected || (error != EAGAIN && error != EINTR) || deadline.hasExpired())
            return connected;
        QThread::msleep(BusyRetryMs);
    }
}
