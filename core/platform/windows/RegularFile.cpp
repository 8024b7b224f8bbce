#include "RegularFile.h"

#include <QDir>

#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace RegularFile {

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

Problem problemOfOpen(DWORD error, const std::wstring &native)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        // The attributes of a link are its own: one that is there leads nowhere.
        return GetFileAttributesW(native.c_str()) != INVALID_FILE_ATTRIBUTES ? Problem::BrokenLink : Problem::Missing;
    case ERROR_CANT_RESOLVE_FILENAME: // links round in a loop
    case ERROR_CANT_ACCESS_FILE:      // a reparse point that no driver of this system resolves
        return Problem::BrokenLink;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return Problem::NoPermission;
    default:
        return Problem::Failed;
    }
}

} // namespace

Opened open(const QString &path, QIODevice::OpenMode mode)
{
    const std::wstring native = nativePath(path);
    // Opening a directory, or a link to one, is refused as access denied: looked at first, so that it is
    // named as what it is.
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {nullptr, Problem::NotRegular};

    const bool writing = mode & QIODevice::WriteOnly;
    // Others may read, write and rename the file meanwhile, as with the old program's profile calls:
    // an editor that holds it open must not make the program fail.
    const HANDLE handle = CreateFileW(native.c_str(), writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {nullptr, problemOfOpen(GetLastError(), native)};

    // What was really opened counts: a device name (CON, NUL, COM1) or a pipe is no file on a disk, and
    // a link may lead to a directory.
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information)
        || (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return {nullptr, Problem::NotRegular};
    }

    // QFile takes a C run-time descriptor, which from here on owns the handle.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), (writing ? _O_RDWR : _O_RDONLY) | _O_BINARY);
    if (fd == -1) {
        CloseHandle(handle);
        return {nullptr, Problem::Failed};
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return {nullptr, Problem::Failed};
    }
    return {std::move(file), Problem::None};
}

// NTFS grants by access control lists, not by mode bits, and a user cannot plant a link without a
// privilege: nothing is looked at here yet.
Exposure exposure(const QString &)
{
    return {};
}

// A file of several names (hard links) is rewritten in place, so that every name keeps seeing it.
bool mayReplace(const QFile &old, const QString &folder)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(old.handle()));
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &information)
        || information.nNumberOfLinks > 1)
        return false;
    return folderTakesNewFile(folder);
}

// A new file takes the access control list that its folder hands down, as Windows' own editors leave
// it; the old one's list and owner are not carried over.
bool takeOverIdentity(const QFile &, QFileDevice &)
{
    return true;
}

bool overwrite(QFile &file, QByteArrayView bytes)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    if (bytes.size() > file.size()) {
        // Reserves the clusters without changing the file's size, so that a full disk says so here, before
        // a byte is written; never less than the file has, which would cut it. A file system that cannot
        // reserve still takes the write.
        FILE_ALLOCATION_INFO allocation{};
        allocation.AllocationSize.QuadPart = bytes.size();
        if (!SetFileInformationByHandle(handle, FileAllocationInfo, &allocation, sizeof allocation)) {
            const DWORD error = GetLastError();
            if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL)
                return false;
        }
    }
    if (!file.seek(0) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.resize(bytes.size())
        || !file.flush())
        return false;
    return FlushFileBuffers(handle);
}

// Qt reads only the read-only attribute, which Windows ignores on a folder; what counts is whether the
// folder's access list grants this process's token the right to add a file.
bool folderTakesNewFile(const QString &folder)
{
    const std::wstring native = nativePath(folder);
    constexpr SECURITY_INFORMATION Wanted =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    DWORD size = 0;
    GetFileSecurityW(native.c_str(), Wanted, nullptr, 0, &size);
    if (size == 0)
        return false;
    std::vector<char> descriptor(size);
    if (!GetFileSecurityW(native.c_str(), Wanted, descriptor.data(), size, &size))
        return false;

    HANDLE process = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process))
        return false;
    // AccessCheck wants an impersonation token.
    HANDLE token = nullptr;
    const bool duplicated = DuplicateToken(process, SecurityImpersonation, &token);
    CloseHandle(process);
    if (!duplicated)
        return false;

    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    DWORD desired = FILE_ADD_FILE;
    MapGenericMask(&desired, &mapping);
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const bool checked =
        AccessCheck(descriptor.data(), token, desired, &mapping, &privileges, &privilegesSize, &granted, &allowed);
    CloseHandle(token);
    return checked && allowed;
}

} // namespace RegularFile
