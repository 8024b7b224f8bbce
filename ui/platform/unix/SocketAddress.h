#pragma once

#include <QString>

#include <optional>
#include <sys/socket.h>
#include <sys/un.h>

// Within platform/unix/: where a doorbell's socket is, and whose a connection is, as each Unix has it.
// CMake builds AbstractSocketAddress.cpp on Linux and RuntimeSocketAddress.cpp elsewhere.

struct SocketAddress
{
    sockaddr_un address{};
    socklen_t size = 0;
    // A socket file, which a killed process leaves behind; an abstract name goes with its socket.
    bool isFile = false;
};

// The address of the socket named name; nullopt where there is no place for it.
std::optional<SocketAddress> socketAddress(const QString &name);

// The user at the other end of a connected socket; for a caller, the user who listens.
std::optional<uid_t> peerUser(int socket);
