#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The window that was active before ours, as the window system tells it, and the keys that go to it.
// Windows of this program are never remembered. One implementation per system, picked by CMake:
// x11/ (on X11 and XWayland), windows/, and generic/, which can do none of it.
class PreviousWindow : public QObject
{
    Q_OBJECT

public:
    // Whether the remembered window can be reached now.
    enum class Reach {
        Reachable,
        Unsupported, // no window system that lets a program do it (the offscreen platform, macOS)
        NeverKnown,  // no other window has been active since the program started
        NotX11,      // the last active window was a native Wayland window, which X11 cannot see
        Gone,        // it has been closed
    };

    // How a sending of keys ended.
    enum class Sent {
        Done,
        Interrupted, // the user pressed a key, or another window became active, in the middle
        Refused,     // the system took no keys, or the keyboard has no key to spare for a character
    };
    using SentHandler = std::function<void(Sent)>;

    // Watches the window system from now on; the one for the system the program runs on.
    static std::unique_ptr<PreviousWindow> create();

    virtual Reach reach() = 0;
    // Asks the window system to make the remembered window the active one.
    virtual void activate() = 0;
    // Whether the remembered window is active and holds the keyboard focus.
    virtual bool isActive() const = 0;
    // Whether any key of the keyboard is held down now.
    virtual bool keysHeld() const = 0;
    // Ctrl+V to the window that holds the focus. done runs once, when every key is sent and the keyboard
    // is as it was, possibly before paste returns.
    virtual void paste(SentHandler done) = 0;
    // The characters of text as key presses, and nothing else. text holds no control character: the
    // caller refuses those, which would act as keys (Tab, Enter) rather than type.
    virtual void type(const QString &text, SentHandler done) = 0;
};
