// tegaru-clipboard-keeper OWNER: keeps the last copy of てがるコピー帳 on the X11 clipboard after the
// program has ended, where no clipboard manager takes it over. It reads the text (UTF-8) from its
// standard input to the end, takes the clipboard from the window OWNER, and only while that window
// still owns it, says so by one byte on its standard output, and then hands the text to every program
// that asks, as UTF8_STRING, TEXT, or STRING where it is Latin-1. It ends as soon as another program
// takes the clipboard or the X server goes. Plain xcb: a process that may stay for hours keeps small.
#include <xcb/xcb.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The program hands over at most this much; more on the input is not its.
constexpr size_t MaxTextBytes = 64 * 1024;

enum Atom { Clipboard, Utf8String, Text, Targets, Timestamp, AtomCount };
constexpr std::array<const char *, AtomCount> AtomNames = {"CLIPBOARD", "UTF8_STRING", "TEXT", "TARGETS", "TIMESTAMP"};

std::optional<std::string> readInput()
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return text;
        text.append(buffer, size_t(n));
        if (text.size() > MaxTextBytes)
            return std::nullopt;
    }
}

// The text in ISO Latin-1, which STRING is; none when a character lies beyond it.
std::optional<std::string> latin1(const std::string &utf8)
{
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out += char(byte);
            continue;
        }
        // U+0080 to U+00FF are the two-byte sequences C2 80 to C3 BF.
        if ((byte != 0xC2 && byte != 0xC3) || i + 1 == utf8.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        out += char(((byte & 0x03) << 6) | (next & 0x3F));
    }
    return out;
}

class Keeper
{
public:
    Keeper(xcb_connection_t *connection, std::string text)
        : m_connection(connection)
        , m_text(std::move(text))
        , m_latin1(latin1(m_text))
    {
    }

    bool take(xcb_window_t owner);
    // Serves requests until the clipboard goes to another program or the server ends.
    void serve();

private:
    void answer(const xcb_selection_request_event_t &request);
    bool give(const xcb_selection_request_event_t &request, xcb_atom_t property);

    xcb_connection_t *m_connection;
    std::string m_text;
    std::optional<std::string> m_latin1;
    std::array<xcb_atom_t, AtomCount> m_atoms{};
    xcb_window_t m_window = XCB_NONE;
    xcb_timestamp_t m_time = XCB_CURRENT_TIME;
};

bool Keeper::take(xcb_window_t owner)
{
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (size_t i = 0; i < AtomNames.size(); ++i)
        cookies[i] = xcb_intern_atom(m_connection, 0, uint16_t(strlen(AtomNames[i])), AtomNames[i]);
    for (size_t i = 0; i < AtomNames.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(m_connection, cookies[i], nullptr), &std::free);
        if (!atom)
            return false;
        m_atoms[i] = atom->atom;
    }
    // A reply of one property never exceeds the largest request.
    if (m_text.size() + 64 > size_t(xcb_get_maximum_request_length(m_connection)) * 4)
        return false;

    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // The server's time, from a property change of our own: a selection owned since CurrentTime cannot
    // tell requests from before it.
    xcb_change_property(m_connection, XCB_PROP_MODE_APPEND, m_window, m_atoms[Timestamp], XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(m_connection);
    while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
        const bool stamped = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY;
        if (stamped)
            m_time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
        std::free(event);
        if (stamped)
            break;
    }
    if (m_time == XCB_CURRENT_TIME)
        return false;

    // Taken only from the program that asked: had another program copied meanwhile, its copy stays.
    xcb_grab_server(m_connection);
    const Reply<xcb_get_selection_owner_reply_t> before(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr),
        &std::free);
    const bool fromOwner = before && before->owner == owner;
    if (fromOwner)
        xcb_set_selection_owner(m_connection, m_window, m_atoms[Clipboard], m_time);
    xcb_ungrab_server(m_connection);
    const Reply<xcb_get_selection_owner_reply_t> after(
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_atoms[Clipboard]), nullptr),
        &std::free);
    return fromOwner && after && after->owner == m_window;
}

void Keeper::serve()
{
    while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection)) {
        const uint8_t type = event->response_type & ~0x80;
        bool lost = false;
        if (type == XCB_SELECTION_REQUEST)
            answer(*reinterpret_cast<xcb_selection_request_event_t *>(event));
        else if (type == XCB_SELECTION_CLEAR)
            lost = reinterpret_cast<xcb_selection_clear_event_t *>(event)->selection == m_atoms[Clipboard];
        std::free(event);
        if (lost)
            return;
    }
}

void Keeper::answer(const xcb_selection_request_event_t &request)
{
    // An old client names no property: the target then serves as one.
    const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
    const bool inTime = request.time == XCB_CURRENT_TIME || request.time >= m_time;
    const bool given = request.selection == m_atoms[Clipboard] && inTime && give(request, property);

    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = given ? property : xcb_atom_t(XCB_NONE);
    xcb_send_event(m_connection, 0, request.requestor, 0, reinterpret_cast<const char *>(&notify));
    xcb_flush(m_connection);
}

bool Keeper::give(const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    const xcb_atom_t target = request.target;
    const auto put = [&](xcb_atom_t type, uint8_t format, size_t count, const void *data) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, type, format,
                            uint32_t(count), data);
    };
    if (target == m_atoms[Targets]) {
        std::array<xcb_atom_t, 5> targets = {m_atoms[Targets], m_atoms[Timestamp], m_atoms[Utf8String], m_atoms[Text],
                                             XCB_ATOM_STRING};
        put(XCB_ATOM_ATOM, 32, m_latin1 ? targets.size() : targets.size() - 1, targets.data());
        return true;
    }
    if (target == m_atoms[Timestamp]) {
        put(XCB_ATOM_INTEGER, 32, 1, &m_time);
        return true;
    }
    // TEXT lets the owner choose the encoding: UTF-8, as Qt's own programs answer.
    if (target == m_atoms[Utf8String] || target == m_atoms[Text]) {
        put(m_atoms[Utf8String], 8, m_text.size(), m_text.data());
        return true;
    }
    if (target == XCB_ATOM_STRING && m_latin1) {
        put(XCB_ATOM_STRING, 8, m_latin1->size(), m_latin1->data());
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    char *end = nullptr;
    const unsigned long owner = strtoul(argv[1], &end, 10);
    if (*argv[1] == '\0' || *end != '\0' || owner == 0 || owner > UINT32_MAX)
        return 2;
    const std::optional<std::string> text = readInput();
    if (!text)
        return 1;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return 1;
    }
    Keeper keeper(connection, *text);
    if (!keeper.take(xcb_window_t(owner))) {
        xcb_disconnect(connection);
        return 1;
    }
    // The program waits for this before it ends, so that the clipboard is never without an owner.
    const char ready = '1';
    const bool told = write(STDOUT_FILENO, &ready, 1) == 1;
    close(STDOUT_FILENO);
    if (told)
        keeper.serve();
    xcb_disconnect(connection);
    return 0;
}
