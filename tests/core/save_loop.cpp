// Saves two records in turn into the file given, for ever, until it is killed.
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

PersonalData crashRecord(int which); // shared with the test

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    std::puts("saving");
    std::fflush(stdout);
    for (int i = 0;; i = 1 - i)
        savePersonalData(path, crashRecord(i));
}
