#include "platform/NoPreviousWindow.h"
#include "platform/x11/KeyPlan.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>
// xkb.h names a member "explicit", which C++ takes for the keyword.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template<typename T>
Reply<T> reply(T *raw)
{
    return Reply<T>(raw, &std::free);
}

// How long a window gets to read the keys typed with lent symbols before the symbols change again. A
// client looks the symbols up when it reads the key, not when it was pressed: changed too soon, the
// key reads as the next symbol or as none.
constexpr int SettleMs = 250;

// Window managers make no window active for a moment between two (openbox for every switch): a shorter
// time without one is no window the user was in.
constexpr int PassingMs = 200;

// The request of a pager, which window managers follow without the checks that keep programs from
// stealing the focus: the user asked for it with the click.
constexpr quint32 FromPager = 2;

enum Atom { ActiveWindow, WindowType, TypeDesktop, TypeDock, AtomCount };
constexpr std::array<const char *, AtomCount> AtomNames = {
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
};

// The keyboard's locked Caps Lock and group, which turn typed letters into capitals or another script.
struct KeyboardLocks
{
    quint8 lockedMods = 0;
    quint8 lockedGroup = 0;
};

class X11PreviousWindow final : public PreviousWindow, public QAbstractNativeEventFilter
{
public:
    X11PreviousWindow(xcb_connection_t *connection, xcb_window_t root);
    ~X11PreviousWindow() override;

    Reach reach() override;
    void activate() override;
    bool isActive() const override;
    bool keysHeld() const override;
    void paste(SentHandler done) override;
    void type(const QString &text, SentHandler done) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // One sending of keys: its chunks, and what has to be put back afterwards.
    struct Sending
    {
        std::vector<KeyPlan::Chunk> chunks;
        size_t next = 0;
        KeyPlan::Keycode shift = 0;
        KeyPlan::Keycode control = 0;                                  // held around every press when not 0
        std::map<KeyPlan::Keycode, std::vector<KeyPlan::Keysym>> lent; // the symbols the keys had
        std::optional<KeyboardLocks> locks;
        SentHandler done;
    };

    void follow();
    void settleUnseen();
    xcb_window_t activeWindow() const;
    bool isOwn(xcb_window_t window) const;
    bool isDesktopOrDock(xcb_window_t window) const;
    bool focusWithin(xcb_window_t window) const;
    std::optional<KeyPlan::Keymap> keymap() const;
    void send(const QString &text, bool control, bool unlock, SentHandler done);
    void sendChunk();
    void finish(Sent result);
    void putKeyboardBack(const Sending &sending);
    void fakeKey(quint8 type, KeyPlan::Keycode keycode);
    void setSymbols(KeyPlan::Keycode keycode, const std::vector<KeyPlan::Keysym> &keysyms);
    std::optional<KeyboardLocks> unlockKeyboard();
    void restoreLocks(const KeyboardLocks &locks);

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    std::array<xcb_atom_t, AtomCount> m_atoms{};
    bool m_xwayland = false;
    bool m_xkb = false;
    int m_perKeycode = 0;
    xcb_window_t m_active = XCB_NONE;
    xcb_window_t m_previous = XCB_NONE;
    // The last window active before ours could not be told: none, the desktop, or a Wayland window.
    bool m_previousUnseen = false;
    // Since when no window, or the desktop, has been active; invalid while a window is.
    QElapsedTimer m_unseenSince;
    std::unique_ptr<Sending> m_sending;
    QTimer m_settle;
};

X11PreviousWindow::X11PreviousWindow(xcb_connection_t *connection, xcb_window_t root)
    : m_connection(connection)
    , m_root(root)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (size_t i = 0; i < AtomNames.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, strlen(AtomNames[i]), AtomNames[i]);
    // Under XWayland the active window is none while a Wayland window has the focus.
    constexpr const char *XWayland = "XWAYLAND";
    const xcb_query_extension_cookie_t xwayland = xcb_query_extension(connection, strlen(XWayland), XWayland);
    xcb_prefetch_extension_data(connection, &xcb_xkb_id);
    for (size_t i = 0; i < AtomNames.size(); ++i) {
        if (auto atom = reply(xcb_intern_atom_reply(connection, cookies[i], nullptr)))
            m_atoms[i] = atom->atom;
    }
    if (auto extension = reply(xcb_query_extension_reply(connection, xwayland, nullptr)))
        m_xwayland = extension->present;
    if (const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id); xkb && xkb->present) {
        auto used = reply(xcb_xkb_use_extension_reply(
            connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr));
        m_xkb = used && used->supported;
    }

    // Qt watches the root window's properties already; the mask is added to, never replaced.
    if (auto attributes =
            reply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr))) {
        if (!(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            const quint32 mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        }
    }
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (m_sending && m_sending->next < m_sending->chunks.size())
            sendChunk();
        else
            finish(Sent::Done);
    });
    qGuiApp->installNativeEventFilter(this);
    // The window in use when the program started, before its own window takes the focus.
    follow();
}

X11PreviousWindow::~X11PreviousWindow()
{
    // Ended in the middle of a typing: the keyboard must not keep the lent symbols.
    if (m_sending)
        putKeyboardBack(*m_sending);
}

bool X11PreviousWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        if (property->window == m_root && property->atom == m_atoms[ActiveWindow])
            follow();
    }
    return false;
}

xcb_window_t X11PreviousWindow::activeWindow() const
{
    auto property = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, m_root, m_atoms[ActiveWindow], XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return XCB_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(property.get()));
}

void X11PreviousWindow::follow()
{
    m_active = activeWindow();
    if (isOwn(m_active)) {
        settleUnseen();
        m_unseenSince.invalidate();
        return;
    }
    // None, the desktop or a panel is nowhere to paste; a window left before it is not where the user
    // came from, unless no window was active for a mere moment.
    if (m_active == XCB_NONE || isDesktopOrDock(m_active)) {
        if (!m_unseenSince.isValid())
            m_unseenSince.start();
        return;
    }
    m_unseenSince.invalidate();
    m_previous = m_active;
    m_previousUnseen = false;
}

void X11PreviousWindow::settleUnseen()
{
    if (m_unseenSince.isValid() && m_unseenSince.hasExpired(PassingMs)) {
        m_previous = XCB_NONE;
        m_previousUnseen = true;
    }
}

bool X11PreviousWindow::isOwn(xcb_window_t window) const
{
    if (window == XCB_NONE)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    return std::ranges::any_of(windows, [window](const QWindow *own) {
        // winId() would make a native window for one that has none.
        return own->handle() && own->winId() == window;
    });
}

bool X11PreviousWindow::isDesktopOrDock(xcb_window_t window) const
{
    auto property = reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, m_atoms[WindowType], XCB_ATOM_ATOM, 0, 16), nullptr));
    if (!property || property->format != 32)
        return false;
    const auto *types = static_cast<const xcb_atom_t *>(xcb_get_property_value(property.get()));
    const int count = xcb_get_property_value_length(property.get()) / 4;
    return std::any_of(types, types + count,
                       [this](xcb_atom_t type) { return type == m_atoms[TypeDesktop] || type == m_atoms[TypeDock]; });
}

PreviousWindow::Reach X11PreviousWindow::reach()
{
    const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (!test || !test->present)
        return Reach::Unsupported;
    settleUnseen();
    if (m_previous == XCB_NONE)
        return m_previousUnseen && m_xwayland ? Reach::NotX11 : Reach::NeverKnown;
    auto attributes = reply(
        xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, m_previous), nullptr));
    return attributes ? Reach::Reachable : Reach::Gone;
}

void X11PreviousWindow::activate()
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = m_previous;
    event.type = m_atoms[ActiveWindow];
    event.data.data32[0] = FromPager;
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = m_active;
    xcb_send_event(m_connection, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
}

bool X11PreviousWindow::focusWithin(xcb_window_t window) const
{
    auto focus = reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    if (!focus)
        return false;
    // The focus may lie on a child of the top-level window, as it does in some toolkits.
    xcb_window_t at = focus->focus;
    for (int depth = 0; depth < 64 && at != XCB_NONE && at != XCB_INPUT_FOCUS_POINTER_ROOT && at != m_root; ++depth) {
        if (at == window)
            return true;
        auto tree = reply(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, at), nullptr));
        if (!tree)
            return false;
        at = tree->parent;
    }
    return false;
}

bool X11PreviousWindow::isActive() const
{
    return m_previous != XCB_NONE && activeWindow() == m_previous && focusWithin(m_previous);
}

bool X11PreviousWindow::keysHeld() const
{
    auto keys = reply(xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
    if (!keys)
        return true;
    return std::ranges::any_of(keys->keys, [](quint8 bits) { return bits != 0; });
}

std::optional<KeyPlan::Keymap> X11PreviousWindow::keymap() const
{
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const auto mapping =
        xcb_get_keyboard_mapping(m_connection, setup->min_keycode, setup->max_keycode - setup->min_keycode + 1);
    const auto modifiers = xcb_get_modifier_mapping(m_connection);
    auto keys = reply(xcb_get_keyboard_mapping_reply(m_connection, mapping, nullptr));
    auto mods = reply(xcb_get_modifier_mapping_reply(m_connection, modifiers, nullptr));
    if (!keys || !mods || keys->keysyms_per_keycode == 0)
        return std::nullopt;
    KeyPlan::Keymap keymap;
    keymap.firstKeycode = setup->min_keycode;
    keymap.perKeycode = keys->keysyms_per_keycode;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(keys.get());
    keymap.keysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(keys.get()));
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mods.get());
    keymap.modifiers.assign(keycodes, keycodes + xcb_get_modifier_mapping_keycodes_length(mods.get()));
    return keymap;
}

void X11PreviousWindow::paste(SentHandler done)
{
    send(QStringLiteral("v"), true, false, std::move(done));
}

void X11PreviousWindow::type(const QString &text, SentHandler done)
{
    send(text, false, true, std::move(done));
}

// The rows of the modifier mapping: Shift first, Control third.
KeyPlan::Keycode modifierKey(const KeyPlan::Keymap &keymap, int row)
{
    const size_t perModifier = keymap.modifiers.size() / 8;
    for (size_t i = 0; i < perModifier; ++i) {
        if (const KeyPlan::Keycode keycode = keymap.modifiers[size_t(row) * perModifier + i])
            return keycode;
    }
    return 0;
}

void X11PreviousWindow::send(const QString &text, bool control, bool unlock, SentHandler done)
{
    const std::optional<KeyPlan::Keymap> keys = keymap();
    std::optional<std::vector<KeyPlan::Chunk>> chunks = keys ? KeyPlan::plan(*keys, text) : std::nullopt;
    if (m_sending || !chunks) {
        done(Sent::Refused);
        return;
    }
    m_sending = std::make_unique<Sending>();
    m_sending->chunks = std::move(*chunks);
    m_sending->shift = modifierKey(*keys, 0);
    m_sending->control = control ? modifierKey(*keys, 2) : 0;
    m_sending->done = std::move(done);
    m_perKeycode = keys->perKeycode;
    if (control && !m_sending->control) {
        finish(Sent::Refused);
        return;
    }
    // The symbols each lent key had, to be put back at the end.
    for (const KeyPlan::Chunk &chunk : m_sending->chunks) {
        for (const KeyPlan::Remap &remap : chunk.remaps) {
            const int index = remap.keycode - keys->firstKeycode;
            std::vector<KeyPlan::Keysym> &old = m_sending->lent[remap.keycode];
            old.assign(keys->keysyms.begin() + index * keys->perKeycode,
                       keys->keysyms.begin() + (index + 1) * keys->perKeycode);
        }
    }
    if (unlock)
        m_sending->locks = unlockKeyboard();
    sendChunk();
}

void X11PreviousWindow::sendChunk()
{
    Sending &sending = *m_sending;
    // Between two chunks the user may have taken over: nothing more goes out then.
    if (sending.next > 0 && (keysHeld() || !isActive())) {
        finish(Sent::Interrupted);
        return;
    }
    const KeyPlan::Chunk &chunk = sending.chunks[sending.next++];
    for (const KeyPlan::Remap &remap : chunk.remaps) {
        std::vector<KeyPlan::Keysym> keysyms(size_t(m_perKeycode), KeyPlan::NoSymbol);
        // The same symbol with and without Shift, so that no held Shift can change it.
        keysyms[0] = remap.keysym;
        if (keysyms.size() > 1)
            keysyms[1] = remap.keysym;
        setSymbols(remap.keycode, keysyms);
    }
    if (sending.control)
        fakeKey(XCB_KEY_PRESS, sending.control);
    for (const KeyPlan::Stroke &stroke : chunk.strokes) {
        if (stroke.shift)
            fakeKey(XCB_KEY_PRESS, sending.shift);
        fakeKey(XCB_KEY_PRESS, stroke.keycode);
        fakeKey(XCB_KEY_RELEASE, stroke.keycode);
        if (stroke.shift)
            fakeKey(XCB_KEY_RELEASE, sending.shift);
    }
    if (sending.control)
        fakeKey(XCB_KEY_RELEASE, sending.control);
    xcb_flush(m_connection);
    if (!sending.lent.empty() || sending.next < sending.chunks.size())
        m_settle.start();
    else
        finish(Sent::Done);
}

void X11PreviousWindow::finish(Sent result)
{
    m_settle.stop();
    std::unique_ptr<Sending> sending = std::move(m_sending);
    putKeyboardBack(*sending);
    sending->done(result);
}

void X11PreviousWindow::putKeyboardBack(const Sending &sending)
{
    for (const auto &[keycode, keysyms] : sending.lent)
        setSymbols(keycode, keysyms);
    if (sending.locks)
        restoreLocks(*sending.locks);
    xcb_flush(m_connection);
}

void X11PreviousWindow::fakeKey(quint8 type, KeyPlan::Keycode keycode)
{
    xcb_test_fake_input(m_connection, type, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11PreviousWindow::setSymbols(KeyPlan::Keycode keycode, const std::vector<KeyPlan::Keysym> &keysyms)
{
    xcb_change_keyboard_mapping(m_connection, 1, keycode, quint8(keysyms.size()), keysyms.data());
}

// Typed keys read as the first group without Caps Lock, whatever the user has locked: the symbols
// chosen are those of that state. A key event carries the state it was pressed in, so the locks can
// come back as soon as the keys are sent.
std::optional<KeyboardLocks> X11PreviousWindow::unlockKeyboard()
{
    if (!m_xkb)
        return std::nullopt;
    auto state =
        reply(xcb_xkb_get_state_reply(m_connection, xcb_xkb_get_state(m_connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (!state)
        return std::nullopt;
    const KeyboardLocks locks{state->lockedMods, state->lockedGroup};
    if (!(locks.lockedMods & XCB_MOD_MASK_LOCK) && locks.lockedGroup == 0 && state->latchedMods == 0
        && state->latchedGroup == 0)
        return std::nullopt;
    xcb_xkb_latch_lock_state(m_connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, 0, 1, XCB_XKB_GROUP_1, 0xFF, 1,
                             0);
    return locks;
}

void X11PreviousWindow::restoreLocks(const KeyboardLocks &locks)
{
    xcb_xkb_latch_lock_state(m_connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                             locks.lockedMods & XCB_MOD_MASK_LOCK, 1, locks.lockedGroup, 0, 0, 0);
}

} // namespace

std::unique_ptr<PreviousWindow> PreviousWindow::create()
{
    // The offscreen platform answers for X11 as well, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != u"xcb")
        return std::make_unique<NoPreviousWindow>();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::make_unique<NoPreviousWindow>();
    return std::make_unique<X11PreviousWindow>(connection, screen->root);
}
