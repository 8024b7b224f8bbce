#include "RegularFile.h"

#include "ExtendedAttributes.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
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

// A group that holds its owner alone (a user private group, as with umask 002): writable by that group
// is writable by the owner only. Its members are looked up as OpenSSH does for a group-writable
// ~/.ssh: the owner must be its only member, by the group's list and by anyone's primary group.
bool isOwnersOwnGroup(gid_t group, uid_t owner)
{
    const passwd *user = ::getpwuid(owner);
    if (!user)
        return false;
    const QByteArray ownerName = user->pw_name;
    bool ownersGroup = user->pw_gid == group;
    const struct group *entry = ::getgrgid(group);
    if (!entry)
        return false;
    for (char **member = entry->gr_mem; *member; ++member) {
        if (ownerName != *member)
            return false;
        ownersGroup = true;
    }
    ::setpwent();
    while (const passwd *other = ::getpwent()) {
        if (other->pw_gid == group && other->pw_uid != owner) {
            ownersGroup = false;
            break;
        }
    }
    ::endpwent();
    return ownersGroup;
}

bool othersMayWrite(const struct stat &folder)
{
    if (folder.st_mode & S_ISVTX)
        return false;
    return (folder.st_mode & S_IWOTH)
        || ((folder.st_mode & S_IWGRP) && !isOwnersOwnGroup(folder.st_gid, folder.st_uid));
}

bool statPath(const QString &path, struct stat *st)
{
    return ::stat(QFile::encodeName(path).constData(), st) == 0;
}

} // namespace

Exposure exposure(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString folder = QFileInfo(absolute).path();
    QStringList folders{folder};
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(absolute).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return {Exposure::Kind::ForeignLink, folder};
        // The file itself is written in the folder the link leads to.
        const QString target = QFileInfo(absolute).canonicalFilePath();
        if (!target.isEmpty())
            folders << QFileInfo(target).path();
    }
    for (const QString &each : std::as_const(folders)) {
        if (statPath(each, &st) && othersMayWrite(st))
            return {Exposure::Kind::OpenFolder, each};
    }
    return {};
}

bool mayReplace(const QFile &old, const QString &folder)
{
    struct stat file
    {
    };
    struct stat dir
    {
    };
    if (::fstat(old.handle(), &file) != 0 || !statPath(folder, &dir)
        || ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return false;
    // The sticky bit lets only the file's owner, the folder's owner and root rename over a file.
    const uid_t caller = ::geteuid();
    if ((dir.st_mode & S_ISVTX) && file.st_uid != caller && dir.st_uid != caller && caller != 0)
        return false;
    return file.st_nlink <= 1;
}

bool takeOverIdentity(const QFile &old, QFileDevice &replacement)
{
    const int from = old.handle();
    const int to = replacement.handle();
    struct stat was
    {
    };
    struct stat now
    {
    };
    if (from < 0 || to < 0 || ::fstat(from, &was) != 0 || ::fstat(to, &now) != 0)
        return false;
    // Owner first: a change of owner clears the set-id bits, and the attributes set after it stay.
    if ((was.st_uid != now.st_uid || was.st_gid != now.st_gid) && ::fchown(to, was.st_uid, was.st_gid) != 0)
        return false;
    return copyExtendedAttributes(from, to) && ::fchmod(to, was.st_mode & 07777) == 0;
}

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

} // namespace RegularFile
