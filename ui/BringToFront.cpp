/*
 * Restores, shows, moves to the current desktop, raises and activates a window; for the program,
 * the main window first, then any active modal box above it.
 */
#include "BringToFront.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QWidget>

void bringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    Platform::moveToCurrentDesktop(window);
    window->raise();
    window->activateWindow();
}

void bringProgramToFront(QWidget *mainWindow)
{
    if (mainWindow && mainWindow->isVisible())
        bringToFront(mainWindow);
    if (QWidget *modal = QApplication::activeModalWidget())
        bringToFront(modal);
}
