// Loads or saves a Setting.ini in a process of its own, so that a test can give it a deadline (a load
// that blocks on a FIFO must not hang the test) and run it as another user.
//   settings_tool load PATH        prints "problem=..." and the Name and AddCB read
//   settings_tool save PATH [big]  saves Name 山田 (and with big an Add2 of 6000 bytes), prints
//                                  "saved" or "error=" and the message
#include "AppError.h"
#include "SettingsFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3)
        return 2;
    const QString &path = args[2];
    QTextStream out(stdout);
    if (args[1] == u"load") {
        const SettingsLoad loaded = loadSettings(path);
        out << "problem=" << loaded.problem << "\nName=" << loaded.data.familyName
            << "\nAddCB=" << loaded.data.prefecture << "\n";
        return 0;
    }
    if (args[1] == u"save") {
        PersonalData data;
        data.familyName = QStringLiteral("山田");
        data.prefecture = 0;
        if (args.size() > 3 && args[3] == u"big")
            data.addressLine2 = QString(3000, u'あ');
        try {
            savePersonalData(path, data);
            out << "saved\n";
        } catch (const AppError &error) {
            out << "error=" << error.message() << "\n";
        }
        return 0;
    }
    return 2;
}
