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

// Who else could change the file at path while it is saved. Whoever may write in its folder (no
// sticky bit) may swap it for a link to any file of ours between two steps of a save, and a link that
// another user made may lead anywhere: as careful programs treat ~/.ssh, such a file is not saved.
struct Exposure
{
    enum class Kind {
        None,
        OpenFolder,  // a folder on its way that others may write: other-writable, or group-writable by a
                     // group that is not its owner's own, without the sticky bit
        ForeignLink, // the path is a link owned by another user than the caller or root
    };
    Kind kind = Kind::None;
    QString folder; // the folder in question, absolute
};
Exposure exposure(const QString &path);

// Whether a save may put a new file in the place of old (opened from the folder given), or must
// rewrite old in place: the folder takes no new file, or refuses to let the caller replace a file of
// another user's (a sticky folder), or the file has further names (hard links) that a new file would
// leave with the old content.
bool mayReplace(const QFile &old, const QString &folder);

// Gives replacement, a new file not yet in the place of old, old's owner, group, mode, ACL entries and
// extended attributes. False when any of them cannot be given (an owner the caller may not give
// away, an attribute the file system refuses): old is then to be rewritten in place instead.
bool takeOverIdentity(const QFile &old, QFileDevice &replacement);

// Replaces the whole content of a file opened for reading and writing by bytes, in place, so that it
// keeps its inode, owner and mode. Room for the bytes is reserved first, so that a full disk fails
// before anything is written; then one write, and the flush to disk (each where the system offers it:
// platform/windows does neither). Not crash-safe: a crash in the middle of the write leaves old and
// new bytes mixed.
bool overwrite(QFile &file, QByteArrayView bytes);

} // namespace RegularFile
