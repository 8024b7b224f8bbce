#include "RegularFile.h"

#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

Problem problemOfOpen(int error, const QByteArray &native)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: {
        struct stat link
        {
        };
        return ::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode) ? Problem::BrokenLink
                                                                                : Problem::Missing;
    }
    case ELOOP:
        return Problem::BrokenLink;
    case EACCES:
    case EPERM:
        return Problem::NoPermission;
    case ENXIO: // a socket, or a FIFO without a reader
    case ENODEV:
    case EISDIR:
        return Problem::NotRegular;
    default:
        return Problem::Failed;
    }
}

} // namespace

Opened open(const QString &path, QIODevice::OpenMode mode)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    // Looked at first so that no device is ever opened: opening one can act on its own (a tape rewinds,
    // a watchdog starts counting). What counts is the fstat below, on what was really opened, as the
    // path may change in between.
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return {nullptr, Problem::NotRegular};
    // O_NONBLOCK: a FIFO put there after that look must not block the open.
    const int flags = ((mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd;
    do {
        fd = ::open(native.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return {nullptr, problemOfOpen(errno, native)};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {nullptr, Problem::NotRegular};
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return {nullptr, Problem::Failed};
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {nullptr, Problem::Failed};
    }
    return {std::move(file), Problem::None};
}

bool overwrite(QFile &file, QByteArrayView bytes)
{
    const qint64 oldSize = file.size();
    if (!bytes.isEmpty()) {
        const int error = ::posix_fallocate(file.handle(), 0, bytes.size());
        // A file system that cannot reserve room still takes the write.
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            if (file.size() != oldSize)
                file.resize(oldSize);
            return false;
        }
    }
    if (!file.seek(0) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.resize(bytes.size())
        || !file.flush())
        return false;
    return ::fsync(file.handle()) == 0;
}

bool folderTakesNewFile(const QString &folder)
{
    return QFileInfo(folder).isWritable();
}

} // namespace RegularFile
