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
    // A killed process leaves its socket behind, and listening on it would fail.
    QLocalServer::removeServer(name);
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

// A pipe's name holds for the whole machine; UserAccessOption lets only our user connect to ours. A
// pipe of the same name that another user made first is not told apart here (that takes the server's
// process and its token): it counts as an answer.
LocalDoorbell::Answer LocalDoorbell::ring(const QString &name, const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
        return socket.error() == QLocalSocket::SocketAccessError ? Answer::Stranger : Answer::Nobody;
    socket.disconnectFromServer();
    return Answer::Answered;
}
