/*
 * Wraps Linux mounts for tests: a size-limited tmpfs over a temporary folder, and a bind mount,
 * each detached when its object is destroyed. When mounting fails or the platform is not Linux,
 * isMounted stays false and whyNot holds the reason.
 */
#include "ScratchMount.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#endif

ScratchMount::ScratchMount(qint64 bytes)
{
#ifdef Q_OS_LINUX
    if (!runningAsRoot()) {
        m_whyNot = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    // m_dir is already made when the body runs, so the tmpfs covers that temporary folder; size=
    // caps it in bytes, so writes past it fail as on a full disk.
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
        m_whyNot = QStringLiteral("mount tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
#else
    Q_UNUSED(bytes);
    m_whyNot = QStringLiteral("tmpfs mounts exist on Linux only");
#endif
}

ScratchMount::~ScratchMount()
{
#ifdef Q_OS_LINUX
    // The destructor body runs before m_dir's, so the tmpfs is gone before the folder is removed;
    // MNT_DETACH lets it go even while files on it are open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
}

bool ScratchMount::makeReadOnly()
{
#ifdef Q_OS_LINUX
    // Only a mount made by this object is remounted; a failed remount returns false.
    return m_mounted
        && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
    return false;
#endif
}

BindMount::BindMount(const QString &source, const QString &target)
    : m_target(target)
{
#ifdef Q_OS_LINUX
    if (!runningAsRoot()) {
        m_whyNot = QStringLiteral("a bind mount needs root");
        return;
    }
    if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), nullptr, MS_BIND, nullptr)
        != 0) {
        m_whyNot = QStringLiteral("mount --bind: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
#else
    Q_UNUSED(source);
    m_whyNot = QStringLiteral("bind mounts exist on Linux only");
#endif
}

BindMount::~BindMount()
{
#ifdef Q_OS_LINUX
    if (m_mounted)
        ::umount2(QFile::encodeName(m_target).constData(), MNT_DETACH);
#endif
}

bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

QString copyForOtherUsers(const QString &program, const QTemporaryDir &folder)
{
    // Owner gets full rights, others only read and enter, so another user can run the copy without
    // writing there.
    if (!folder.isValid()
        || !QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther))
        return QString();
    const QString copy = folder.filePath(QFileInfo(program).fileName());
    return QFile::copy(program, copy) ? copy : QString();
}
