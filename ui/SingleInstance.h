#pragma once

#include <QString>

#include <memory>

class LocalDoorbell;
class QLockFile;
class QWidget;

// One window per settings file and user: two windows on one file would each save over the other's
// values. The first start on a file holds a lock and listens on a local socket; a later start asks
// it to bring its window forward and ends. A lock or socket left behind by a killed instance is
// taken over; anything else that goes wrong lets the program start as if it were alone.
class SingleInstance
{
public:
    // An empty settingsPath (the file cannot be named) guards nothing.
    explicit SingleInstance(const QString &settingsPath);
    ~SingleInstance();

    // True when another instance runs on this settings file and has been asked to come forward.
    bool handedOver() const { return m_handedOver; }

private:
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<LocalDoorbell> m_doorbell;
    bool m_handedOver = false;
};

// Shown, not minimised, on the current desktop where the window manager allows it, raised and active.
void bringToFront(QWidget *window);
