#include "SingleInstance.h"

#include "platform/LocalDoorbell.h"
#include "platform/Platform.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>

namespace {

// The second start ends within a second, whatever the first one is doing.
constexpr int HandOverMs = 800;
constexpr int RetryMs = 20;

// Links resolved, so that two ways to one file are one file. The file need not exist yet: the
// deepest existing folder on its way is resolved and the rest appended.
QString canonicalPath(const QString &path)
{
    QString tail;
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (;;) {
        const QString canonical = QFileInfo(at).canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(canonical + tail);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            return QDir::cleanPath(path);
        tail.prepend(u'/' + QFileInfo(at).fileName());
        at = parent;
    }
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath, QObject *parent)
    : QObject(parent)
{
    if (settingsPath.isEmpty())
        return;
    const QByteArray key =
        QCryptographicHash::hash(canonicalPath(settingsPath).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const Platform::InstanceNames names = Platform::instanceNames(QString::fromLatin1(key));
    if (names.lockFile.isEmpty())
        return;
    m_lock = std::make_unique<QLockFile>(names.lockFile);
    // Only an owner that is gone makes the lock stale, never its age: a window may stay open for weeks.
    m_lock->setStaleLockTime(0);

    const QDeadlineTimer deadline(HandOverMs);
    bool ownerUnknown = false;
    for (;;) {
        if (m_lock->tryLock(0)) {
            m_doorbell = std::make_unique<LocalDoorbell>([this] { emit anotherInstanceStarted(); });
            // Should it fail, later starts find nobody to ask and start as well.
            m_doorbell->listen(names.serverName);
            return;
        }
        // A runtime folder that cannot be written guards nothing; the program still starts.
        if (m_lock->error() != QLockFile::LockFailedError)
            break;
        qint64 pid = 0;
        QString host, application;
        if (!m_lock->getLockInfo(&pid, &host, &application)) {
            // A lock cut short (a full disk, a crash while it was written) names no owner and would
            // never go stale. One that stays so for a retry is no lock being written: it goes.
            if (ownerUnknown && m_lock->removeStaleLockFile())
                continue;
            ownerUnknown = true;
        } else {
            // The running instance is to take the focus, which this start holds.
            Platform::allowForegroundHandOver(pid);
            if (LocalDoorbell::ring(names.serverName, deadline)) {
                m_handedOver = true;
                break;
            }
        }
        // The owner lives but does not answer: it is starting, or hangs. Rather two windows than none.
        if (deadline.hasExpired())
            break;
        QThread::msleep(RetryMs);
    }
    m_lock.reset();
}

SingleInstance::~SingleInstance() = default;
