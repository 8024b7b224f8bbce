#include "SocketAddress.h"

#include <cstddef>
#include <cstring>

// Linux's abstract namespace: a name that no environment variable, folder or path length decides, and
// that the system forgets when the socket closes. Any user may take a free name, so each end asks the
// system who the other one is.
std::optional<SocketAddress> socketAddress(const QString &name)
{
    const QByteArray bytes = name.toUtf8();
    SocketAddress socket;
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof socket.address.sun_path)
        return std::nullopt;
    socket.address.sun_family = AF_UNIX;
    // The leading NUL byte makes the name abstract.
    std::memcpy(socket.address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
    socket.size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
    return socket;
}

std::optional<uid_t> peerUser(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}
