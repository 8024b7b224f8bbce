#include "platform/Platform.h"

#include <windows.h>

// Windows: one platform plugin, named pipes for local sockets, and a foreground that only the process
// holding it can hand on.

void Platform::choosePlatformPlugin(int, const char *const *) { }

// A Windows session always has its desktop.
Platform::DisplayProbe::DisplayProbe(int, const char *const *) { }

Platform::DisplayProbe::~DisplayProbe() = default;

void Platform::DisplayProbe::release() { }

void Platform::moveToCurrentDesktop(QWidget *)
{
    // Not done: moving a window to the virtual desktop in use takes IVirtualDesktopManager's
    // MoveWindowToDesktop with that desktop's id, which no documented call gives. Activating the
    // window is what brings it to the user.
}

void Platform::allowForegroundHandOver()
{
    // Windows lets a process take the foreground only when the one holding it allows: that is the later
    // start, which the user has just launched.
    AllowSetForegroundWindow(ASFW_ANY);
}
