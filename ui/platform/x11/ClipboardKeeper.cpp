#include "platform/ClipboardKeeper.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// How long the program waits at exit for the helper to own the clipboard: until then the text would be
// nowhere.
constexpr int ReadyMs = 1000;
// The helper answers in one property and takes no part of the INCR protocol; the copies of the program
// are far smaller.
constexpr qsizetype MaxKeptBytes = 64 * 1024;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t selectionOwner(xcb_connection_t *connection, xcb_atom_t selection)
{
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
    return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

QString keeperPath()
{
    const QDir folder(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {folder.filePath(QString::fromLatin1(ClipboardKeeperName)),
          folder.filePath(QStringLiteral("../libexec/tegaru-copy/")) + QString::fromLatin1(ClipboardKeeperName)}) {
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return QString();
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Starts the helper in a session of its own, so that closing the terminal the program ran from does
// not end it; text goes through its standard input, never its command line, and it says on its
// standard output when it owns the clipboard. True once it does.
bool startKeeper(const QString &path, xcb_window_t owner, const QByteArray &text)
{
    int input[2];
    int ready[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return false;
    if (pipe2(ready, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    const QByteArray program = QFile::encodeName(path);
    // The owner it takes the clipboard from, and only from it.
    const QByteArray ownerArgument = QByteArray::number(owner);
    char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(ownerArgument.constData()),
                          nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.constData(), &actions, &attributes, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(ready[1]);

    // A helper that ended early must not end the program with SIGPIPE.
    struct sigaction ignore = {};
    struct sigaction previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const bool sent = started && writeAll(input[1], text);
    close(input[1]);
    sigaction(SIGPIPE, &previous, nullptr);

    bool owns = false;
    if (sent) {
        pollfd waiting{ready[0], POLLIN, 0};
        char byte = 0;
        owns = poll(&waiting, 1, ReadyMs) == 1 && ::read(ready[0], &byte, 1) == 1;
    }
    close(ready[0]);
    return owns;
}

} // namespace

void keepClipboardAfterExit()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != u"xcb")
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->ownsClipboard())
        return;
    // Qt may not have heard yet that another program took the clipboard: the server says who owns it.
    // Every window of this connection has an id from its resource range.
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const xcb_window_t owner = selectionOwner(connection, internAtom(connection, "CLIPBOARD"));
    if (owner == XCB_NONE || (owner & ~setup->resource_id_mask) != setup->resource_id_base)
        return;
    if (selectionOwner(connection, internAtom(connection, "CLIPBOARD_MANAGER")) != XCB_NONE)
        return;
    const QByteArray text = clipboard->text().toUtf8();
    const QString keeper = keeperPath();
    if (text.size() > MaxKeptBytes || keeper.isEmpty())
        return;
    startKeeper(keeper, owner, text);
}
