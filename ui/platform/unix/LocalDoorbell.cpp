#include "platform/LocalDoorbell.h"

#include "SocketAddress.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A listener with a full backlog is busy, not gone.
constexpr int BusyRetryMs = 10;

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

const sockaddr *asSockaddr(const SocketAddress &socket)
{
    return reinterpret_cast<const sockaddr *>(&socket.address);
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

bool isOwnUser(int socket)
{
    const std::optional<uid_t> user = peerUser(socket);
    return user && *user == ::geteuid();
}

} // namespace

// The listening socket, and its file where it has one: both go with it, as with QLocalServer.
class LocalDoorbell::Listener
{
public:
    Listener(int socket, const SocketAddress &address)
        : m_socket(socket)
        , m_address(address)
        , m_notifier(socket, QSocketNotifier::Read)
    {
    }
    ~Listener()
    {
        ::close(m_socket);
        if (m_address.isFile)
            ::unlink(m_address.address.sun_path);
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    int socket() const { return m_socket; }
    QSocketNotifier *notifier() { return &m_notifier; }

private:
    int m_socket;
    SocketAddress m_address;
    QSocketNotifier m_notifier;
};

LocalDoorbell::LocalDoorbell(std::function<void()> rung)
    : m_rung(std::move(rung))
{
}

LocalDoorbell::~LocalDoorbell() = default;

bool LocalDoorbell::listen(const QString &name)
{
    const std::optional<SocketAddress> address = socketAddress(name);
    if (!address)
        return false;
    const int socket = openSocket();
    if (socket < 0)
        return false;
    // A killed process leaves its socket file behind, and binding over it would fail.
    if (address->isFile)
        ::unlink(address->address.sun_path);
    if (::bind(socket, asSockaddr(*address), address->size) != 0) {
        ::close(socket);
        return false;
    }
    m_listener = std::make_unique<Listener>(socket, *address);
    // A socket file is its user's alone, as QLocalServer::UserAccessOption makes it.
    if ((address->isFile && ::chmod(address->address.sun_path, S_IRWXU) != 0) || ::listen(socket, SOMAXCONN) != 0) {
        m_listener.reset();
        return false;
    }
    QObject::connect(m_listener->notifier(), &QSocketNotifier::activated, m_listener->notifier(), [this] {
        bool rung = false;
        int accepted;
        while ((accepted = ::accept(m_listener->socket(), nullptr, nullptr)) >= 0) {
            // Another user's program may connect as well, but brings nothing forward.
            rung = rung || isOwnUser(accepted);
            ::close(accepted);
        }
        if (rung)
            m_rung();
    });
    return true;
}

LocalDoorbell::Answer LocalDoorbell::ring(const QString &name, const QDeadlineTimer &deadline)
{
    const std::optional<SocketAddress> address = socketAddress(name);
    if (!address)
        return Answer::Nobody;
    for (;;) {
        const int socket = openSocket();
        if (socket < 0)
            return Answer::Nobody;
        const bool connected = ::connect(socket, asSockaddr(*address), address->size) == 0
            || (errno == EINPROGRESS && connectedInTime(socket, deadline));
        const int error = errno;
        // Whoever took the name first answers: only a process of our own user is ours.
        const bool ownUser = connected && isOwnUser(socket);
        ::close(socket);
        if (connected)
            return ownUser ? Answer::Answered : Answer::Stranger;
        // Nobody listens (ECONNREFUSED) or there is no socket (ENOENT): the caller decides whether to wait.
        if ((error != EAGAIN && error != EINTR) || deadline.hasExpired())
            return Answer::Nobody;
        QThread::msleep(BusyRetryMs);
    }
}
