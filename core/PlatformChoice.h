#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Wayland lets no program keep its window above the others, and staying on top is the point of
// this one. In a Wayland session that also offers X11 (XWayland), the program therefore runs on
// Qt's X11 platform, unless the user chose a platform: the QT_QPA_PLATFORM variable or -platform.
// Returns the platform to use, or an empty array to leave Qt's choice alone.
QByteArray preferredPlatform(const QStringList &arguments, const std::function<QByteArray(const char *)> &environment);

// The platform plugins that QApplication will try, in its order, each with its options ("xcb",
// "wayland", "offscreen:fontengine=freetype"): the -platform argument, else QT_QPA_PLATFORM (both may
// list several, split by ';'), else Wayland where the session has it and X11 where DISPLAY is set,
// else Qt's default, X11. Qt tries them until one connects, and aborts when none does; this list lets
// the program find that out before.
QList<QByteArray> platformsToTry(const QStringList &arguments,
                                 const std::function<QByteArray(const char *)> &environment);
