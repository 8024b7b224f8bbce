#include "platform/Platform.h"

// Any other system (macOS, a Unix desktop without X11): one platform plugin, and a window system that
// brings a window to the desktop in use when it is activated.

void Platform::choosePlatformPlugin(int, const char *const *) { }

Platform::DisplayProbe::DisplayProbe(int, const char *const *) { }

Platform::DisplayProbe::~DisplayProbe() = default;

void Platform::DisplayProbe::release() { }

void Platform::moveToCurrentDesktop(QWidget *) { }
