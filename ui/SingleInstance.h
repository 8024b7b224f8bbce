#pragma once

#include <QObject>
#include <QString>

#include <memory>

class InstanceLock;
class LocalDoorbell;

// One window per settings file: two windows on one file would each save over the other's values. The
// first start on a file holds a lock that the system keeps for it (InstanceLock: the same for every
// path to the file and in every environment) and listens for later starts of its user; a later start
// asks it to come forward and ends. Where the system offers no lock the program starts unguarded.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Alone,         // this start holds the file, or nothing can be held
        HandedOver,    // the start that holds the file was asked to come forward
        HeldElsewhere, // held by a start of another user's, or by one that did not answer
    };

    // An empty settingsPath (the file cannot be named) guards nothing. folderToCreate, the config
    // folder of an installed copy, is made first when missing, so that every start locks that folder.
    explicit SingleInstance(const QString &settingsPath, const QString &folderToCreate = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    Outcome outcome() const { return m_outcome; }
    bool handedOver() const { return m_outcome == Outcome::HandedOver; }
    // Why this start opens no window when the file is held elsewhere, naming the file; empty otherwise.
    QString problem() const;
    // The name later starts ring; empty unless this start listens there.
    QString doorbellName() const;

signals:
    // A later start on the same settings file asked this one to come forward, and has ended.
    void anotherInstanceStarted();

private:
    QString m_settingsPath;
    // The doorbell goes first: a start that gets the lock after ours then finds the name free.
    std::unique_ptr<InstanceLock> m_lock;
    std::unique_ptr<LocalDoorbell> m_doorbell;
    QString m_doorbellName;
    Outcome m_outcome = Outcome::Alone;
};
