#include "MainWindow.h"
#include "MessageBoxes.h"
#include "PlatformChoice.h"
#include "QtTranslations.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"

#include <QApplication>

int main(int argc, char *argv[])
{
#ifdef Q_OS_LINUX
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QByteArray platform = preferredPlatform(arguments, [](const char *name) { return qgetenv(name); });
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
#endif

    QApplication application(argc, argv);
    installQtTranslations();
    // The window lives inside the guard, so by the time an error is shown it is gone; a window
    // whose construction failed leaves MainF pointing at nothing.
    MessageBoxes::reportingErrors(nullptr, [] {
        const QString executable = runningExecutablePath();
        // Another window on the same settings file comes forward instead of a second one.
        const SingleInstance instance(locateSettings(executable).path);
        if (instance.handedOver())
            return;
        TMainF window(executable);
        window.show();
        QApplication::exec();
    });
    MainF = nullptr;
    // Whatever happened was shown to the user; the program always ends with 0.
    return 0;
}
