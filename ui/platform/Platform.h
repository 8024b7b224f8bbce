#pragma once

#include <QString>

class QWidget;

// What the windows and the entry point do differently on each system. CMake builds one
// implementation: x11/ for Linux and the BSDs, windows/ for Windows, generic/ for any other system.
// The single-instance guard's lock and doorbell have headers of their own (InstanceLock.h,
// LocalDoorbell.h), answered by unix/ and windows/.
namespace Platform {

// Called before QApplication exists, with main's arguments: sets the Qt platform plugin where the
// desktop offers several and only one lets the window stay on top.
void choosePlatformPlugin(int argc, const char *const *argv);

// Made before QApplication, after choosePlatformPlugin, with main's arguments: connects to the display
// of each platform plugin that QApplication will try, until one answers, so that the program can end
// with a clear message where Qt would abort. Its connection stays open until release(), which comes
// once QApplication has its own: an X server that no other client uses starts afresh when its last
// client leaves, and answers nobody for that moment.
class DisplayProbe
{
public:
    DisplayProbe(int argc, const char *const *argv);
    ~DisplayProbe();
    DisplayProbe(const DisplayProbe &) = delete;
    DisplayProbe &operator=(const DisplayProbe &) = delete;

    // Empty when a display answered, or where the system cannot tell; else where each was looked for,
    // such as DISPLAY=":5" or WAYLAND_DISPLAY unset.
    QString unreachable() const { return m_unreachable; }
    void release();

private:
    QString m_unreachable;
    void *m_connection = nullptr;
};

// Moves a shown top-level window to the desktop in use where the window system would rather switch
// to the window's own desktop, or refuse to activate it there.
void moveToCurrentDesktop(QWidget *window);

// Called by a later start before it asks the running one to come forward, so that the system lets the
// running one take the focus from it.
void allowForegroundHandOver();

} // namespace Platform
