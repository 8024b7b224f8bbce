#include "ProgramLocation.h"

#include <QCoreApplication>

QString runningExecutablePath()
{
    // Qt asks GetModuleFileNameW, whose UTF-16 path it holds without loss: no name here is ever
    // undecodable.
    return QCoreApplication::applicationFilePath();
}
