#include "BringToFront.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "ProgramLocation.h"
#include "QtTranslations.h"
#include "SettingsLocation.h"
#include "SingleInstance.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char *argv[])
{
    Platform::choosePlatformPlugin(argc, argv);
    QApplication application(argc, argv);
    installQtTranslations();
    // The window lives inside the guard, so by the time an error is shown it is gone.
    MessageBoxes::reportingErrors(nullptr, [] {
        const QString executable = runningExecutablePath();
        // Another window on the same settings file comes forward instead of a second one.
        const SettingsLocation location = locateSettings(executable);
        const SingleInstance instance(location.path, location.folderToCreate);
        if (instance.handedOver())
            return;
        if (!instance.problem().isEmpty()) {
            MessageBoxes::show(nullptr, MessageBoxes::Icon::Warning, QStringLiteral("警告"), instance.problem());
            return;
        }
        // Connected before the window is made, since making it may already show a message box: a
        // later start then brings that box forward.
        QPointer<QWidget> mainWindow;
        QObject::connect(&instance, &SingleInstance::anotherInstanceStarted, &instance,
                         [&mainWindow] { bringProgramToFront(mainWindow); });
        MainWindow window(executable);
        mainWindow = &window;
        window.show();
        QApplication::exec();
    });
    // Whatever happened was shown to the user; the program always ends with 0.
    return 0;
}
