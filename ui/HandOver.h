#pragma once

#include "platform/PreviousWindow.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QWidget;

// Hands a copy over to the window the user came from: waits until every key is let go, makes that
// window active, waits until it is, and only then pastes there or types the text. One hand-over at a
// time; each one ends in finished(), which tells how.
class HandOver : public QObject
{
    Q_OBJECT

public:
    enum class Way { Paste, Type };

    enum class Outcome {
        Done,
        Unsupported,      // the window system lets no program do it
        NeverKnown,       // no other window was active before ours
        NotX11,           // the window before ours was a native Wayland window
        Gone,             // it has been closed
        KeysHeld,         // a key was still held when the time to let go ran out
        NotActivated,     // the window system did not make it active in time
        Interrupted,      // a key was pressed or the focus moved while the keys went out
        Refused,          // the system took no keys, or no key could type a character
        ControlCharacter, // the text holds a tab or another control character, which would act as a key
        Busy,             // keys of an earlier hand-over are still going out
    };
    Q_ENUM(Outcome)

    explicit HandOver(std::unique_ptr<PreviousWindow> window, QObject *parent = nullptr);
    ~HandOver() override;

    // Starts handing text over for the copy made at origin. A hand-over still waiting gives way to this
    // one; one whose keys are going out refuses it (Busy). finished() may come before start returns.
    void start(Way way, const QString &text, QWidget *origin);
    bool isBusy() const { return m_state != State::Idle; }

    // The window system's side, replaced by a test's; only while no hand-over is under way.
    void setPreviousWindow(std::unique_ptr<PreviousWindow> window);

    // How long the user has to let go of the keys, and the window system to activate the window.
    void setTimeouts(int keysMs, int activationMs);
    static constexpr int KeysMs = 3000;
    static constexpr int ActivationMs = 2000;

signals:
    void finished(QWidget *origin, HandOver::Way way, HandOver::Outcome outcome);

private:
    enum class State { Idle, WaitingForKeys, WaitingForActivation, Sending };

    void poll();
    void send();
    void finish(Outcome outcome);

    std::unique_ptr<PreviousWindow> m_window;
    State m_state = State::Idle;
    Way m_way = Way::Paste;
    QString m_text;
    QPointer<QWidget> m_origin;
    QTimer m_poll;
    QElapsedTimer m_waited;
    int m_keysMs = KeysMs;
    int m_activationMs = ActivationMs;
};
