#pragma once

#include <QString>

class QWidget;

// What the windows and the entry point do differently on each system. CMake builds one
// implementation: x11/ for Linux and the BSDs, windows/ for Windows, generic/ for any other system;
// the Unix ones keep the single-instance guard's files in unix/.
namespace Platform {

// Called before QApplication exists, with main's arguments: sets the Qt platform plugin where the
// desktop offers several and only one lets the window stay on top.
void choosePlatformPlugin(int argc, const char *const *argv);

// Moves a shown top-level window to the desktop in use where the window system would rather switch
// to the window's own desktop, or refuse to activate it there.
void moveToCurrentDesktop(QWidget *window);

// Called by a later start before it asks the running one, the process processId, to come forward, so
// that the system lets the running one take the focus from it.
void allowForegroundHandOver(qint64 processId);

// Where the single-instance guard of one settings file keeps its lock file, and the name of its local
// socket, both out of other users' reach. key names the settings file; empty names when the system
// offers no such place.
struct InstanceNames
{
    QString lockFile;
    QString serverName;
};
InstanceNames instanceNames(const QString &key);

} // namespace Platform
