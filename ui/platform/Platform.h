#pragma once

class QWidget;

// What the windows and the entry point do differently on each system. CMake builds one
// implementation: x11/ for Linux and the BSDs, windows/ for Windows, generic/ for any other system.
// The single-instance guard's lock and doorbell have headers of their own (InstanceLock.h,
// LocalDoorbell.h), answered by unix/ and windows/.
namespace Platform {

// Called before QApplication exists, with main's arguments: sets the Qt platform plugin where the
// desktop offers several and only one lets the window stay on top.
void choosePlatformPlugin(int argc, const char *const *argv);

// Moves a shown top-level window to the desktop in use where the window system would rather switch
// to the window's own desktop, or refuse to activate it there.
void moveToCurrentDesktop(QWidget *window);

// Called by a later start before it asks the running one to come forward, so that the system lets the
// running one take the focus from it.
void allowForegroundHandOver();

} // namespace Platform
