#pragma once

class QWidget;

// Shown, not minimised, on the current desktop where the window manager allows it, raised and active.
void bringToFront(QWidget *window);

// What a later start on the same settings file brings forward: the main window once it is shown, and
// above it the modal box open at the time. Until the main window is first shown (it is still being
// made: null, or hidden) a message box of its start-up is all that comes.
void bringProgramToFront(QWidget *mainWindow);
