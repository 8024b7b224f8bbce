#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

// Setting.ini is read and written only when it is a regular file, reached through any links: a FIFO
// would block the open for ever, a device would feed bytes without end, and a save must never put a
// file of its own in the place of either. Each operating system's side is in a file of its own under
// platform/.
namespace RegularFile {

enum class Problem {
    None,
    Missing,      // nothing at the path, not even a link
    BrokenLink,   // a link that leads to nothing, or round in a loop
    NotRegular,   // a FIFO, a socket, a device or a directory
    NoPermission, // the permissions forbid it
    Failed,       // any other refusal of the system
};

struct Opened
{
    std::unique_ptr<QFile> file; // open exactly when problem is None
    Problem problem = Problem::None;
};

// Opens the file at path, following links, for reading or for reading and writing, and only when it
// is a regular file. Never blocks, never creates and never truncates.
Opened open(const QString &path, QIODevice::OpenMode mode);

// Replaces the whole content of a file opened for reading and writing by bytes, in place, so that it
// keeps its inode, owner and mode. Room for the bytes is reserved first, so that a full disk fails
// before anything is written (where the file system can reserve); then one write, and the flush to
// disk. Not crash-safe: a crash in the middle of the write leaves old and new bytes mixed.
bool overwrite(QFile &file, QByteArrayView bytes);

// Whether this process may make a new file in the folder, which replacing a file by renaming a new one
// over it needs: by the permission bits on Unix, by the folder's access list on Windows.
bool folderTakesNewFile(const QString &folder);

} // namespace RegularFile
