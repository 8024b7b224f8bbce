#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDeadlineTimer;

// A local socket that carries nothing but the connection: one process listens under a name and hears
// every connection as a ring; another rings to learn whether anyone listens there. CMake builds one
// implementation: unix/ serves the socket file named by the path with the system's own calls, so that
// no start loads QtNetwork (and with it Kerberos and libproxy, 1.7 MB of start-up memory); windows/
// uses Qt's local socket, a named pipe there.
class LocalDoorbell
{
public:
    // rung is called from the event loop after one ring or a burst of them.
    explicit LocalDoorbell(std::function<void()> rung);
    ~LocalDoorbell();

    // Listens under name, taking over a socket that a killed process left there; false when it cannot.
    bool listen(const QString &name);

    // True once a process listening under name has the connection, before the deadline passes.
    static bool ring(const QString &name, const QDeadlineTimer &deadline);

private:
    class Listener;

    std::function<void()> m_rung;
    std::unique_ptr<Listener> m_listener;
};
