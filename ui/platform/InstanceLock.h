#pragma once

#include <QString>

#include <memory>

// A lock on one settings file that the system holds for this process and lets go when the process
// ends, however it ends: no lock file stays behind, and no process id that another process may come
// to bear decides anything. It is taken on the folder that holds the file, found by what the folder is
// rather than by the path that reached it, so that every way to one file (a link, a bind mount, a
// start with another environment) meets the same lock. CMake builds one implementation: unix/ locks
// the folder itself with flock(), windows/ a mutex named after the folder's identity.
class InstanceLock
{
public:
    enum class State {
        Held,          // by this object, until it is destroyed
        HeldElsewhere, // by another process, of any user
        Unavailable,   // the folder cannot be opened, or takes no lock
    };

    // Opens the folder; takes nothing yet.
    InstanceLock(const QString &folder, const QString &fileName);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock if it is free; never waits.
    State tryLock();

    // The same for every way to the file and different for any other file: 32 hexadecimal digits,
    // empty when the folder cannot be opened.
    QString key() const { return m_key; }

private:
    class Handle;

    std::unique_ptr<Handle> m_handle;
    QString m_key;
};
