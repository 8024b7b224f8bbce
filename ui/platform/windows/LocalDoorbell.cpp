#include "platform/LocalDoorbell.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

class LocalDoorbell::Listener : public QLocalServer
{
};

LocalDoorbell::LocalDoorbell(std::function<void()> rung)
    : m_rung(std::move(rung))
{
}

LocalDoorbell::~LocalDoorbell() = default;

bool LocalDoorbell::listen(const QString &name)
{
    // A named pipe goes with the process that made it: a killed one leaves nothing to take over.
    auto listener = std::make_unique<Listener>();
    listener->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(listener.get(), &QLocalServer::newConnection, listener.get(),
                     [server = listener.get(), rung = m_rung] {
                         while (QLocalSocket *socket = server->nextPendingConnection())
                             delete socket;
                         rung();
                     });
    if (!listener->listen(name))
        return false;
    m_listener = std::move(listener);
    return true;
}

bool LocalDoorbell::ring(const QString &name, const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
        return false;
    socket.disconnectFromServer();
    return true;
}
