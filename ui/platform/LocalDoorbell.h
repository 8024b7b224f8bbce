#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDeadlineTimer;

// A local socket that carries nothing but the connection: one process listens under a name and hears
// every connection of its own user as a ring; another rings to learn whether anyone listens there, and
// whether that is a process of its own user. CMake builds one implementation: unix/ serves the socket
// with the system's own calls, so that no start loads QtNetwork (and with it Kerberos and libproxy,
// 1.7 MB of start-up memory), under a name that unix/SocketAddress.h places; windows/ uses Qt's local
// socket, a named pipe there.
class LocalDoorbell
{
public:
    enum class Answer {
        Answered, // a process of this user listens there, and heard it
        Stranger, // a process of another user listens there
        Nobody,
    };

    // rung is called from the event loop after one ring or a burst of them.
    explicit LocalDoorbell(std::function<void()> rung);
    ~LocalDoorbell();

    // Listens under name; false when it cannot (someone else listens there already).
    bool listen(const QString &name);

    // Rings whoever listens under name, trying until the deadline while a listener is too busy to
    // take the call.
    static Answer ring(const QString &name, const QDeadlineTimer &deadline);

private:
    class Listener;

    std::function<void()> m_rung;
    std::unique_ptr<Listener> m_listener;
};
