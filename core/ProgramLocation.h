#pragma once

#include <QString>
#include <QStringView>

// Where the running program is, as the system names it. The settings file and the postal dictionary
// are looked for beside it, and message boxes take their title from its name.

// The running program's full path as the system has it, U+FFFD where a name cannot be decoded; empty
// when it cannot be found out. Each operating system answers in a file of its own under platform/.
QString runningExecutablePath();

// Whether a name from the system was decoded without loss: one that was not holds U+FFFD, and so
// names some other file, or none.
bool isReadableName(QStringView name);

// Whether a path from the system reaches the file it names: absolute, and decoded without loss.
bool isFaithfulAbsolutePath(const QString &path);
