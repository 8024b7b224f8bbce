#include "platform/InstanceLock.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

class InstanceLock::Handle
{
public:
    explicit Handle(int fd)
        : m_fd(fd)
    {
    }
    ~Handle() { ::close(m_fd); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

InstanceLock::InstanceLock(const QString &folder, const QString &fileName)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    m_handle = std::make_unique<Handle>(fd);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        m_handle.reset();
        return;
    }
    // Device and inode name the folder whatever the path: a bind mount shows the same pair.
    const QByteArray identity = QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino))
        + ':' + QFile::encodeName(fileName);
    m_key = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
}

InstanceLock::~InstanceLock() = default;

InstanceLock::State InstanceLock::tryLock()
{
    if (!m_handle)
        return State::Unavailable;
    int result;
    do {
        result = ::flock(m_handle->fd(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return State::Held;
    // Anything else (ENOLCK, or an NFS folder, where Linux takes flock for a write lock that a folder
    // cannot have) leaves the file unguarded.
    return errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
}
