#include "platform/Platform.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

Platform::InstanceNames Platform::instanceNames(const QString &key)
{
    // Qt makes sure that this folder belongs to the user alone (XDG_RUNTIME_DIR, mode 0700), so the
    // names need only the key. The socket is a file beside the lock.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString base = runtime + u"/tegaru-copy-"_s + key;
    return {base + u".lock"_s, base};
}
