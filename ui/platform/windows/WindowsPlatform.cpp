#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <windows.h>

using namespace Qt::StringLiterals;

// Windows: one platform plugin, named pipes for local sockets, and a foreground that only the process
// holding it can hand on.

void Platform::choosePlatformPlugin(int, const char *const *) { }

void Platform::moveToCurrentDesktop(QWidget *)
{
    // Not done: moving a window to the virtual desktop in use takes IVirtualDesktopManager's
    // MoveWindowToDesktop with that desktop's id, which no documented call gives. Activating the
    // window is what brings it to the user.
}

void Platform::allowForegroundHandOver(qint64 processId)
{
    // Windows lets a process take the foreground only when the one holding it allows: that is the later
    // start, which the user has just launched. Only the running instance gets the right.
    AllowSetForegroundWindow(DWORD(processId));
}

Platform::InstanceNames Platform::instanceNames(const QString &key)
{
    // The lock goes to the user's own temporary folder. A named pipe's name holds for the whole machine,
    // so it is made from the lock's path, which is the user's own; QLocalServer::UserAccessOption keeps
    // other users from connecting.
    const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (temporary.isEmpty())
        return {};
    const QString lockFile = QDir(temporary).filePath(u"tegaru-copy-"_s + key + u".lock"_s);
    const QByteArray pipe = QCryptographicHash::hash(lockFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return {lockFile, u"tegaru-copy-"_s + QString::fromLatin1(pipe)};
}
