#pragma once

#include <QString>
#include <QTemporaryDir>

// A small tmpfs of our own, for tests of full disks and read-only file systems. Mounting needs
// root on Linux; elsewhere isMounted() is false and the test says why it skips.
class ScratchMount
{
public:
    explicit ScratchMount(qint64 bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString whyNot() const { return m_whyNot; }

    // Remounts the file system read-only; files on it stay readable.
    bool makeReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

// The folder source seen a second time at target (mount --bind), as a container or a chroot shows a
// user's folder; gone with the object. Needs root on Linux, as ScratchMount does.
class BindMount
{
public:
    BindMount(const QString &source, const QString &target);
    ~BindMount();
    BindMount(const BindMount &) = delete;
    BindMount &operator=(const BindMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }

private:
    QString m_target;
    bool m_mounted = false;
    QString m_whyNot;
};

// True when the process can write anywhere, whatever the permission bits say.
bool runningAsRoot();

// A copy of program in folder, which other users may read and enter, so that a test running as root
// can start it as a throwaway user whatever the folders of the build allow; empty when it cannot be
// made.
QString copyForOtherUsers(const QString &program, const QTemporaryDir &folder);
