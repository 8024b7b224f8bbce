#include "ProgramLocation.h"

#include <QCoreApplication>
#include <QFile>

#include <climits>
#include <unistd.h>

QString runningExecutablePath()
{
    // Qt gives an empty path when a folder's name is not UTF-8 (a Windows archive unpacked with
    // Shift-JIS names), and an empty path must not turn into the working directory. The link read as
    // bytes keeps the folder; decoding it marks what cannot be read with U+FFFD.
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length > 0 && length < target.size())
        return QFile::decodeName(target.first(length));
    // Without /proc (a chroot, another Unix), Qt finds the program from its first argument.
    return QCoreApplication::applicationFilePath();
}
