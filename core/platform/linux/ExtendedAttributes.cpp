#include "../posix/ExtendedAttributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <optional>
#include <sys/xattr.h>

namespace RegularFile {

namespace {

// Calls read(buffer, size) with a buffer large enough for what it reads: the size is asked for first,
// and asked again should it have grown in between.
template<typename Read>
std::optional<QByteArray> readSized(Read read)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray bytes(size, Qt::Uninitialized);
        const ssize_t got = read(bytes.data(), size_t(bytes.size()));
        if (got >= 0)
            return bytes.first(got);
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The names of the file's attributes; none where the file system keeps none.
std::optional<QList<QByteArray>> attributeNames(int fd)
{
    const std::optional<QByteArray> list =
        readSized([fd](char *buffer, size_t size) { return ::flistxattr(fd, buffer, size); });
    if (!list)
        return errno == ENOTSUP ? std::optional(QList<QByteArray>()) : std::nullopt;
    QList<QByteArray> names = list->split('\0');
    names.removeAll(QByteArray());
    return names;
}

} // namespace

bool copyExtendedAttributes(int from, int to)
{
    const std::optional<QList<QByteArray>> names = attributeNames(from);
    const std::optional<QList<QByteArray>> present = attributeNames(to);
    if (!names || !present)
        return false;
    for (const QByteArray &name : *names) {
        const std::optional<QByteArray> value = readSized(
            [from, &name](char *buffer, size_t size) { return ::fgetxattr(from, name.constData(), buffer, size); });
        if (!value || ::fsetxattr(to, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            return false;
    }
    // What the new file got of its own, such as the ACL that its folder gives to every new file.
    for (const QByteArray &name : *present) {
        if (!names->contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    return true;
}

} // namespace RegularFile
