#include "SingleInstance.h"

#include "SettingsLocation.h"
#include "platform/InstanceLock.h"
#include "platform/LocalDoorbell.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// The second start ends within a second, whatever the first one is doing.
constexpr int HandOverMs = 800;
constexpr int RetryMs = 20;

} // namespace

SingleInstance::SingleInstance(const QString &settingsPath, const QString &folderToCreate, QObject *parent)
    : QObject(parent)
    , m_settingsPath(settingsPath)
{
    if (settingsPath.isEmpty())
        return;
    createSettingsFolder(folderToCreate);
    const QFileInfo file(settingsPath);
    auto lock = std::make_unique<InstanceLock>(file.absolutePath(), file.fileName());
    const QString name = u"tegaru-copy-"_s + lock->key();

    const QDeadlineTimer deadline(HandOverMs);
    bool asked = false;
    for (;;) {
        switch (lock->tryLock()) {
        case InstanceLock::State::Held:
            m_lock = std::move(lock);
            m_doorbell = std::make_unique<LocalDoorbell>([this] { emit anotherInstanceStarted(); });
            // The start before ours may still be letting go of the name. Should it stay taken (by a
            // program of another user's), later starts find the lock held and nobody of theirs to ask,
            // and say so rather than open a second window.
            while (!m_doorbell->listen(name)) {
                if (deadline.hasExpired())
                    return;
                QThread::msleep(RetryMs);
            }
            m_doorbellName = name;
            return;
        case InstanceLock::State::Unavailable:
            // No lock on this folder (an NFS folder, a folder that cannot be opened): the program still
            // starts, and a save tells a file that another window changed.
            return;
        case InstanceLock::State::HeldElsewhere:
            break;
        }
        if (!asked) {
            // The running instance is to take the focus, which this start holds.
            Platform::allowForegroundHandOver();
            asked = true;
        }
        switch (LocalDoorbell::ring(name, deadline)) {
        case LocalDoorbell::Answer::Answered:
            m_outcome = Outcome::HandedOver;
            return;
        case LocalDoorbell::Answer::Stranger:
            m_outcome = Outcome::HeldElsewhere;
            return;
        case LocalDoorbell::Answer::Nobody:
            break;
        }
        // Held, and nobody of ours answers yet: a start that has the lock but not yet its doorbell, or
        // one that ends just now. Past the deadline it is one that cannot answer.
        if (deadline.hasExpired()) {
            m_outcome = Outcome::HeldElsewhere;
            return;
        }
        QThread::msleep(RetryMs);
    }
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::problem() const
{
    if (m_outcome != Outcome::HeldElsewhere)
        return QString();
    return QStringLiteral("%1\nこの設定ファイルは、ほかのユーザーのてがるコピー帳か、応答しない別のてがるコピー帳が"
                          "開いています。二つのウィンドウで保存すると互いの値を消してしまうため、ここでは開きません")
        .arg(QDir::toNativeSeparators(m_settingsPath));
}

QString SingleInstance::doorbellName() const
{
    return m_doorbellName;
}
