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

#include <cstdio>

int main(int argc, char *argv[])
{
    Platform::choosePlatformPlugin(argc, argv);
    // Qt would abort with a text of its own; a start from a terminal without a desktop, over ssh or
    // from cron gets one line that says what is wrong.
    Platform::DisplayProbe display(argc, argv);
    if (!display.unreachable().isEmpty()) {
        const QString message = QStringLiteral("てがるコピー帳: 画面に接続できないため起動できません（%1）。"
                                               " / Tegaru Copy Pad cannot start: no display could be reached (%1).\n")
                                    .arg(display.unreachable());
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    display.release();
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
    // Whatever happened was shown to the user; once a window could be shown, the program ends with 0.
    return 0;
}
