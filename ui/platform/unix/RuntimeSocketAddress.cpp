#include "SocketAddress.h"

#include <QFile>
#include <QStandardPaths>

#include <cstring>
#include <unistd.h>

// Unix systems without an abstract namespace: a socket file in the user's runtime folder, which Qt
// makes sure is the user's alone (mode 0700). A folder whose path leaves no room for the name in
// sun_path gives no address, and the file then goes unguarded.
std::optional<SocketAddress> socketAddress(const QString &name)
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QByteArray path = QFile::encodeName(runtime + u'/' + name);
    SocketAddress socket;
    if (size_t(path.size()) >= sizeof socket.address.sun_path)
        return std::nullopt;
    socket.address.sun_family = AF_UNIX;
    std::memcpy(socket.address.sun_path, path.constData(), size_t(path.size()));
    socket.size = sizeof socket.address;
    socket.isFile = true;
    return socket;
}

std::optional<uid_t> peerUser(int socket)
{
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(socket, &user, &group) != 0)
        return std::nullopt;
    return user;
}
