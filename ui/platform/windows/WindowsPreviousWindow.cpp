#include "platform/NoPreviousWindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <windows.h>

#include <vector>

// Windows tells a window that becomes active which window it takes the activation from (WM_ACTIVATE's
// lParam): the last one of another process is the window the user came from. Keys go to the foreground
// window through SendInput: Ctrl+V as virtual keys, text as Unicode key events, which need no key of
// the keyboard's layout.

namespace {

bool isOwn(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

INPUT keyInput(WORD virtualKey, WORD scanCode, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = scanCode;
    input.ki.dwFlags = flags;
    return input;
}

class WindowsPreviousWindow final : public PreviousWindow, public QAbstractNativeEventFilter
{
public:
    WindowsPreviousWindow() { qGuiApp->installNativeEventFilter(this); }

    Reach reach() override
    {
        if (!m_previous)
            return Reach::NeverKnown;
        return IsWindow(m_previous) ? Reach::Reachable : Reach::Gone;
    }

    void activate() override { SetForegroundWindow(m_previous); }

    bool isActive() const override { return m_previous && GetForegroundWindow() == m_previous; }

    bool keysHeld() const override
    {
        for (int key = 0x08; key <= 0xFE; ++key) {
            if (GetAsyncKeyState(key) & 0x8000)
                return true;
        }
        return false;
    }

    void paste(SentHandler done) override
    {
        const std::vector<INPUT> inputs = {
            keyInput(VK_CONTROL, 0, 0),
            keyInput('V', 0, 0),
            keyInput('V', 0, KEYEVENTF_KEYUP),
            keyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP),
        };
        done(sendAll(inputs));
    }

    void type(const QString &text, SentHandler done) override
    {
        // One down and one up per UTF-16 unit: a character beyond the BMP goes as its two surrogates.
        std::vector<INPUT> inputs;
        inputs.reserve(size_t(text.size()) * 2);
        for (const QChar unit : text) {
            inputs.push_back(keyInput(0, unit.unicode(), KEYEVENTF_UNICODE));
            inputs.push_back(keyInput(0, unit.unicode(), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
        done(sendAll(inputs));
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_ACTIVATE && LOWORD(msg->wParam) != WA_INACTIVE) {
            const auto from = reinterpret_cast<HWND>(msg->lParam);
            if (from && !isOwn(from))
                m_previous = from;
        }
        return false;
    }

private:
    static Sent sendAll(const std::vector<INPUT> &inputs)
    {
        if (inputs.empty())
            return Sent::Done;
        // Fewer events than given: the system refused them, as it does for a window of higher integrity.
        const UINT sent = SendInput(UINT(inputs.size()), const_cast<INPUT *>(inputs.data()), sizeof(INPUT));
        return sent == inputs.size() ? Sent::Done : Sent::Refused;
    }

    HWND m_previous = nullptr;
};

} // namespace

std::unique_ptr<PreviousWindow> PreviousWindow::create()
{
    if (QGuiApplication::platformName() != u"windows")
        return std::make_unique<NoPreviousWindow>();
    return std::make_unique<WindowsPreviousWindow>();
}
