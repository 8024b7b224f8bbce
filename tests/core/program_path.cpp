// Prints runningExecutablePath(), so that a test can run a copy of it from a folder of its choosing.
#include "ProgramLocation.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    QTextStream(stdout) << runningExecutablePath();
    return 0;
}
