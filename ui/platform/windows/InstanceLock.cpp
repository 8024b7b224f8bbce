#include "platform/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>

#include <windows.h>

// A folder cannot be locked with LockFileEx, and a lock on Setting.ini itself would stand in the way
// of replacing it: the lock is a mutex named after the folder's identity instead. Windows hands a
// mutex whose owner has ended to the next one who waits for it (WAIT_ABANDONED), so nothing stays
// held. The name is in the Global namespace, so that one file has one window across sessions too.
class InstanceLock::Handle
{
public:
    ~Handle()
    {
        if (m_owned)
            ReleaseMutex(m_mutex);
        if (m_mutex)
            CloseHandle(m_mutex);
    }

    HANDLE m_mutex = nullptr;
    bool m_owned = false;
};

InstanceLock::InstanceLock(const QString &folder, const QString &fileName)
{
    // Opened for its identity only: every kind of sharing is allowed, so nobody else is hindered.
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(folder).utf16()),
                                      FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!known)
        return;
    // The volume's serial number and the folder's index name it whatever the path (a junction, a
    // mapped drive letter, a subst).
    const QByteArray identity = QByteArray::number(quint32(information.dwVolumeSerialNumber)) + ':'
        + QByteArray::number((quint64(information.nFileIndexHigh) << 32) | information.nFileIndexLow) + ':'
        + fileName.toLower().toUtf8();
    m_key = QString::fromLatin1(QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(32));
    m_handle = std::make_unique<Handle>();
}

InstanceLock::~InstanceLock() = default;

InstanceLock::State InstanceLock::tryLock()
{
    if (!m_handle)
        return State::Unavailable;
    if (!m_handle->m_mutex) {
        const std::wstring name = L"Global\\tegaru-copy-" + m_key.toStdWString();
        m_handle->m_mutex = CreateMutexW(nullptr, FALSE, name.c_str());
        // Another user's mutex of that name: it exists only while someone holds or awaits it.
        if (!m_handle->m_mutex)
            return GetLastError() == ERROR_ACCESS_DENIED ? State::HeldElsewhere : State::Unavailable;
    }
    switch (WaitForSingleObject(m_handle->m_mutex, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        m_handle->m_owned = true;
        return State::Held;
    case WAIT_TIMEOUT:
        return State::HeldElsewhere;
    default:
        return State::Unavailable;
    }
}
