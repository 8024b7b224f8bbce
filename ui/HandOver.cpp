/*
 * Drives one hand-over as a state machine polled every PollMs. start checks the text and the
 * window's reach, then waits in WaitingForKeys until no key is held. It then activates the window
 * and waits in WaitingForActivation until the window is active, and send pastes or types in
 * Sending. m_waited times each wait against its own limit. Every ending goes through finish, which
 * stops the timer, returns to Idle and emits finished with the stored origin and way.
 */
#include "HandOver.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int PollMs = 10;

HandOver::Outcome outcomeOf(PreviousWindow::Reach reach)
{
    switch (reach) {
    case PreviousWindow::Reach::Reachable:
        return HandOver::Outcome::Done;
    case PreviousWindow::Reach::Unsupported:
        return HandOver::Outcome::Unsupported;
    case PreviousWindow::Reach::NeverKnown:
        return HandOver::Outcome::NeverKnown;
    case PreviousWindow::Reach::NotX11:
        return HandOver::Outcome::NotX11;
    case PreviousWindow::Reach::Gone:
        return HandOver::Outcome::Gone;
    }
    // A value the switch does not name is taken as Unsupported.
    return HandOver::Outcome::Unsupported;
}

bool hasControlCharacter(const QString &text)
{
    // Tab, newline and every other character in the Cc category count; typed, they would act as
    // keys.
    return std::ranges::any_of(text, [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

HandOver::HandOver(std::unique_ptr<PreviousWindow> window, QObject *parent)
    : QObject(parent)
    , m_window(std::move(window))
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &HandOver::poll);
}

HandOver::~HandOver() = default;

void HandOver::setPreviousWindow(std::unique_ptr<PreviousWindow> window)
{
    Q_ASSERT(m_state == State::Idle);
    m_window = std::move(window);
}

void HandOver::setTimeouts(int keysMs, int activationMs)
{
    m_keysMs = keysMs;
    m_activationMs = activationMs;
}

void HandOver::start(Way way, const QString &text, QWidget *origin)
{
    // Only a hand-over that is sending refuses; a waiting one is dropped below by stopping the
    // timer and resetting its state.
    if (m_state == State::Sending) {
        emit finished(origin, way, Outcome::Busy);
        return;
    }
    m_poll.stop();
    m_state = State::Idle;
    m_way = way;
    m_text = text;
    m_origin = origin;
    // Checked before the window is reached, so such a text never activates anything.
    if (way == Way::Type && hasControlCharacter(text)) {
        finish(Outcome::ControlCharacter);
        return;
    }
    if (const Outcome reach = outcomeOf(m_window->reach()); reach != Outcome::Done) {
        finish(reach);
        return;
    }
    // The key that chose the copy (Enter, a menu's letter) is still down; let go, it would reach the
    // other window, and a held Ctrl or Shift would change the keys sent.
    m_state = State::WaitingForKeys;
    m_waited.start();
    m_poll.start();
    // The immediate poll lets keys already released move on without waiting one interval.
    poll();
}

void HandOver::poll()
{
    switch (m_state) {
    case State::WaitingForKeys:
        if (!m_window->keysHeld()) {
            m_state = State::WaitingForActivation;
            // Restarted so that the activation limit counts from activate(), not from start.
            m_waited.start();
            m_window->activate();
        } else if (m_waited.hasExpired(m_keysMs)) {
            finish(Outcome::KeysHeld);
        }
        return;
    case State::WaitingForActivation:
        // If the window closes while activation is awaited, its reach ends the hand-over.
        if (const Outcome reach = outcomeOf(m_window->reach()); reach != Outcome::Done) {
            finish(reach);
        } else if (m_window->isActive()) {
            send();
        } else if (m_waited.hasExpired(m_activationMs)) {
            finish(Outcome::NotActivated);
        }
        return;
    case State::Idle:
    case State::Sending:
        return;
    }
}

void HandOver::send()
{
    m_poll.stop();
    // A key pressed since the window became active would mix with the keys sent.
    if (m_window->keysHeld()) {
        finish(Outcome::Interrupted);
        return;
    }
    m_state = State::Sending;
    // If this object is destroyed before the window system answers, the guard is null and the
    // callback touches nothing.
    const auto done = [this, guard = QPointer<HandOver>(this)](PreviousWindow::Sent sent) {
        if (!guard)
            return;
        switch (sent) {
        case PreviousWindow::Sent::Done:
            finish(Outcome::Done);
            return;
        case PreviousWindow::Sent::Interrupted:
            finish(Outcome::Interrupted);
            return;
        case PreviousWindow::Sent::Refused:
            finish(Outcome::Refused);
            return;
        }
    };
    // Paste sends no text; m_text is used only by Type.
    if (m_way == Way::Paste)
        m_window->paste(done);
    else
        m_window->type(m_text, done);
}

void HandOver::finish(Outcome outcome)
{
    m_poll.stop();
    m_state = State::Idle;
    m_text.clear();
    // m_origin is a QPointer, so an origin widget deleted during the hand-over arrives as null.
    emit finished(m_origin, m_way, outcome);
}
