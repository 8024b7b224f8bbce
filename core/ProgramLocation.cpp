/*
 * Tells whether system names were decoded without loss, by the U+FFFD that a loss leaves.
 */
#include "ProgramLocation.h"

#include <QDir>

bool isReadableName(QStringView name)
{
    return !name.contains(QChar::ReplacementCharacter);
}

bool isFaithfulAbsolutePath(const QString &path)
{
    return QDir::isAbsolutePath(path) && isReadableName(path);
}
