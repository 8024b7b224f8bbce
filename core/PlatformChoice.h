#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>

// Wayland lets no program keep its window above the others, and staying on top is the point of
// this one. In a Wayland session that also offers X11 (XWayland), the program therefore runs on
// Qt's X11 platform, unless the user chose a platform: the QT_QPA_PLATFORM variable or -platform.
// Returns the platform to use, or an empty array to leave Qt's choice alone.
QByteArray preferredPlatform(const QStringList &arguments, const std::function<QByteArray(const char *)> &environment);
