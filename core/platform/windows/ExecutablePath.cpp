#include "ProgramLocation.h"

#include <QDir>

#include <windows.h>

QString runningExecutablePath()
{
    // The system's own UTF-16 name, so no folder name is ever undecodable. The buffer grows until the
    // path fits: a path in a deep folder can be longer than MAX_PATH.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return QString();
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        if (buffer.size() >= 32768) // the longest path Windows has
            return QString();
        buffer.resize(buffer.size() * 2);
    }
    QString path = QDir::fromNativeSeparators(QString::fromStdWString(buffer));
    // A program started by a long path gets it with the prefix that asks for one, which Qt does not read.
    if (path.startsWith(u"//?/UNC/"))
        path = QStringLiteral("//") + path.mid(8);
    else if (path.startsWith(u"//?/"))
        path = path.mid(4);
    return path;
}
