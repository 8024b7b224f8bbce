#include "RegularFile.h"

#include <QFileInfo>

namespace RegularFile {

// No FIFO or device can stand at a path like ours (pipes live under \\.\pipe\, and device names such
// as CON or NUL are never a file name we build), so QFile's own open serves once a directory is ruled
// out.
Opened open(const QString &path, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {nullptr, info.isSymLink() ? Problem::BrokenLink : Problem::Missing};
    if (!info.isFile())
        return {nullptr, Problem::NotRegular};
    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode existing = (mode & ~QIODevice::Truncate) | QIODevice::ExistingOnly;
    if (!file->open((mode & QIODevice::WriteOnly) ? existing | QIODevice::ReadOnly : existing))
        return {nullptr, info.isReadable() ? Problem::Failed : Problem::NoPermission};
    return {std::move(file), Problem::None};
}

// NTFS grants by access control lists, not by mode bits, and a user cannot plant a link without a
// privilege: nothing is looked at here yet.
Exposure exposure(const QString &)
{
    return {};
}

bool mayReplace(const QFile &, const QString &folder)
{
    return QFileInfo(folder).isWritable();
}

// A new file takes the access control list that its folder hands down, as Windows' own editors leave
// it; the old one's list and owner are not carried over.
bool takeOverIdentity(const QFile &, QFileDevice &)
{
    return true;
}

// Without posix_fallocate no room is reserved, so a full disk can stop the write half-way; and Qt
// offers no flush to the disk itself, so the bytes reach the system's cache only.
bool overwrite(QFile &file, QByteArrayView bytes)
{
    return file.seek(0) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.resize(bytes.size())
        && file.flush();
}

} // namespace RegularFile
