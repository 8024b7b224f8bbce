#pragma once

#include <QObject>
#include <QString>

#include <memory>

class LocalDoorbell;
class QLockFile;

// One window per settings file and user: two windows on one file would each save over the other's
// values. The first start on a file holds a lock and listens on a local socket; a later start asks
// it to come forward and ends. A lock or socket left behind by a killed instance is taken over;
// anything else that goes wrong lets the program start as if it were alone.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // An empty settingsPath (the file cannot be named) guards nothing.
    explicit SingleInstance(const QString &settingsPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when another instance runs on this settings file and has been asked to come forward.
    bool handedOver() const { return m_handedOver; }

signals:
    // A later start on the same settings file asked this one to come forward, and has ended.
    void anotherInstanceStarted();

private:
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<LocalDoorbell> m_doorbell;
    bool m_handedOver = false;
};
