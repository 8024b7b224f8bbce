// Starts a program on the X display and times it as a user meets it: from the exec to its main window
// being mapped, to the window's first painted frame, its memory once it has settled, and a real click
// until the copied text can be read from the CLIPBOARD by another client. Prints one line of
// name=value pairs; exits non-zero with a message when a step does not happen in time.
//
// The program's window is the first window it maps that carries its process id (_NET_WM_PID) and, if
// asked, its title. A painted frame is the first XDamage report on that window after the map whose
// pixels are not all one colour: Qt creates its windows without a background, so the server draws
// nothing into them on its own and any damage is the program's drawing, and the pixel check keeps a
// window merely cleared to one colour from counting. The click is XTEST's, so it passes the server,
// any window manager's grabs and the toolkit like a hand's. The clipboard is watched through XFixes,
// which reports each change of owner as it happens, and every change is answered by converting the
// selection to UTF8_STRING until the expected text arrives: no polling interval adds to the time.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    std::optional<int> clientHeight;
    std::optional<std::pair<int, int>> click;
    std::string expect;
    std::string title;
    int settleMs = 500;
    int timeoutMs = 20000;
    std::vector<char *> command;
};

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(2);
}

void usage()
{
    std::fputs("usage: startup_probe [--title TEXT] [--settle MS] [--timeout MS]\n"
               "                     [--click X,Y --client-height H --expect TEXT] -- PROGRAM [ARGUMENT...]\n"
               "  --click X,Y        a point of the client area, which fills the bottom H pixels of the window\n"
               "  --expect TEXT      what the click must put on the CLIPBOARD, as UTF-8\n",
               stderr);
    std::exit(2);
}

int number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        usage();
    return value;
}

Options parse(int argc, char **argv)
{
    Options options;
    int i = 1;
    auto next = [&]() -> std::string_view {
        if (i + 1 >= argc)
            usage();
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--title") {
            options.title = next();
        } else if (arg == "--settle") {
            options.settleMs = number(next());
        } else if (arg == "--timeout") {
            options.timeoutMs = number(next());
        } else if (arg == "--client-height") {
            options.clientHeight = number(next());
        } else if (arg == "--expect") {
            options.expect = next();
        } else if (arg == "--click") {
            const std::string_view point = next();
            const size_t comma = point.find(',');
            if (comma == std::string_view::npos)
                usage();
            options.click = {number(point.substr(0, comma)), number(point.substr(comma + 1))};
        } else {
            usage();
        }
    }
    if (i >= argc || (options.click && !options.clientHeight))
        usage();
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    options.command.push_back(nullptr);
    return options;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The kB figures of the lines with these names in a /proc file.
std::map<std::string, long> procFields(const std::string &path, std::initializer_list<const char *> names)
{
    std::map<std::string, long> fields;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        for (const char *name : names) {
            const std::string key = std::string(name) + ":";
            if (line.rfind(key, 0) == 0)
                fields[name] = std::strtol(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return fields;
}

// Time on a CPU of all the program's threads so far, which a busy machine stretches far less than the
// time on the clock. A thread that has already ended is not counted.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
            long long ns = 0;
            if (in >> ns)
                total += ns / 1e6;
        }
        closedir(dir);
    }
    return total;
}

class Display
{
public:
    Display()
    {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            fail("cannot open the X display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~Display() { xcb_disconnect(m_connection); }

    xcb_connection_t *get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    xcb_atom_t atom(const char *name)
    {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr),
            &std::free);
        if (!reply)
            fail(std::string("cannot intern ") + name);
        return reply->atom;
    }

    // The first event within the time left, or null.
    xcb_generic_event_t *nextEvent(int timeoutMs)
    {
        if (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            return event;
        xcb_flush(m_connection);
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        ::poll(&descriptor, 1, timeoutMs < 0 ? 0 : timeoutMs);
        xcb_generic_event_t *event = xcb_poll_for_event(m_connection);
        if (!event && xcb_connection_has_error(m_connection))
            fail("lost the X display");
        return event;
    }

    std::string property(xcb_window_t window, xcb_atom_t property, bool remove = false)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, remove, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                nullptr),
            &std::free);
        if (!reply)
            return {};
        return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                           xcb_get_property_value_length(reply.get()));
    }

    // Whether the window shows more than one colour; nullopt while it cannot be read (not viewable).
    std::optional<bool> hasContent(xcb_window_t window)
    {
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr), &std::free);
        if (!geometry)
            return std::nullopt;
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(m_connection,
                                xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                              geometry->height, ~0u),
                                nullptr),
            &std::free);
        if (!image)
            return std::nullopt;
        const auto *pixels = reinterpret_cast<const uint32_t *>(xcb_get_image_data(image.get()));
        const int count = xcb_get_image_data_length(image.get()) / 4;
        for (int i = 1; i < count; ++i) {
            if ((pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF))
                return true;
        }
        return false;
    }

private:
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

const xcb_query_extension_reply_t *requireExtension(xcb_connection_t *c, xcb_extension_t *extension, const char *name)
{
    const xcb_query_extension_reply_t *data = xcb_get_extension_data(c, extension);
    if (!data || !data->present)
        fail(std::string("the X server lacks the ") + name + " extension");
    return data;
}

struct Child
{
    pid_t pid = -1;
    Clock::time_point started;
};

// t=0 is taken in the child right before exec, so that fork and the probe's own set-up are not counted.
Child startProgram(std::vector<char *> &command)
{
    auto *shared = static_cast<Clock::time_point *>(
        mmap(nullptr, sizeof(Clock::time_point), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    int pipeFds[2];
    if (shared == MAP_FAILED || pipe2(pipeFds, O_CLOEXEC) != 0)
        fail("cannot prepare the child");
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        close(pipeFds[0]);
        *shared = Clock::now();
        execvp(command[0], command.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(pipeFds[1], &error, sizeof error);
        _exit(127);
    }
    close(pipeFds[1]);
    int error = 0;
    // The pipe closes on a successful exec; a failed one sends its errno first.
    if (read(pipeFds[0], &error, sizeof error) == sizeof error)
        fail(std::string("cannot run ") + command[0] + ": " + std::strerror(error));
    close(pipeFds[0]);
    Child child{pid, *shared};
    munmap(shared, sizeof(Clock::time_point));
    return child;
}

bool childEnded(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void endProgram(Display &display, xcb_window_t window, pid_t pid, xcb_atom_t protocols, xcb_atom_t deleteWindow)
{
    if (window != XCB_NONE) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(display.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcb_flush(display.get());
    }
    for (int signal : {0, SIGTERM, SIGKILL}) {
        if (signal != 0)
            kill(pid, signal);
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(3);
        while (Clock::now() < deadline) {
            if (childEnded(pid))
                return;
            usleep(10000);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    Options options = parse(argc, argv);
    Display display;
    xcb_connection_t *c = display.get();
    const int damageEvent = requireExtension(c, &xcb_damage_id, "DAMAGE")->first_event;
    const int fixesEvent = requireExtension(c, &xcb_xfixes_id, "XFIXES")->first_event;
    requireExtension(c, &xcb_test_id, "XTEST");
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr));

    const xcb_atom_t pidAtom = display.atom("_NET_WM_PID");
    const xcb_atom_t nameAtom = display.atom("_NET_WM_NAME");
    const xcb_atom_t clipboard = display.atom("CLIPBOARD");
    const xcb_atom_t utf8 = display.atom("UTF8_STRING");
    const xcb_atom_t protocols = display.atom("WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = display.atom("WM_DELETE_WINDOW");
    const xcb_atom_t received = display.atom("STARTUP_PROBE_CLIPBOARD");

    // Our own window receives the converted selection and the owner changes.
    const xcb_window_t own = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, display.root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_xfixes_select_selection_input(c, own, clipboard, XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, display.root(), XCB_CW_EVENT_MASK, &rootMask);
    // The server has taken all of this before the program can create its first window.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const Child child = startProgram(options.command);
    const Clock::time_point deadline = child.started + std::chrono::milliseconds(options.timeoutMs);

    std::map<xcb_window_t, xcb_damage_damage_t> candidates;
    xcb_window_t window = XCB_NONE;
    std::optional<Clock::time_point> mapped, painted, damaged, clicked, copied;
    double cpuAtMap = -1, cpuAtPaint = -1;
    std::map<std::string, long> memory;
    std::string step = "the program's window to be mapped";

    auto isProgramWindow = [&](xcb_window_t candidate) {
        const std::string pid = display.property(candidate, pidAtom);
        if (pid.size() != 4 || *reinterpret_cast<const uint32_t *>(pid.data()) != static_cast<uint32_t>(child.pid))
            return false;
        return options.title.empty() || display.property(candidate, nameAtom) == options.title;
    };
    // The damage counts as the first frame once the window shows more than one colour; while the window
    // cannot be read yet, the damage waits for the next look.
    auto checkPainted = [&] {
        const std::optional<bool> content = display.hasContent(window);
        if (!content)
            return;
        if (!*content) {
            damaged.reset();
            return;
        }
        painted = damaged;
        cpuAtPaint = cpuMs(child.pid);
        step = "the program to settle";
    };
    auto onMapped = [&](xcb_window_t candidate, Clock::time_point at) {
        if (window != XCB_NONE || !candidates.contains(candidate) || !isProgramWindow(candidate))
            return;
        window = candidate;
        mapped = at;
        cpuAtMap = cpuMs(child.pid);
        step = "the first painted frame";
        for (const auto &[other, damage] : candidates) {
            if (other != window)
                xcb_damage_destroy(c, damage);
        }
        // Drawing before the map is no frame a user could see.
        xcb_damage_subtract(c, candidates[window], XCB_NONE, XCB_NONE);
    };
    auto convert = [&] {
        xcb_convert_selection(c, own, clipboard, utf8, received, XCB_CURRENT_TIME);
        xcb_flush(c);
    };

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now > deadline) {
            endProgram(display, window, child.pid, protocols, deleteWindow);
            fail("timed out waiting for " + step);
        }
        if (childEnded(child.pid))
            fail("the program ended while waiting for " + step);

        if (painted && memory.empty() && now >= *mapped + std::chrono::milliseconds(options.settleMs)) {
            const std::string proc = "/proc/" + std::to_string(child.pid);
            memory = procFields(proc + "/smaps_rollup", {"Rss", "Pss"});
            memory.merge(procFields(proc + "/status", {"VmHWM"}));
            if (!options.click)
                break;
            std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
            const int menu = geometry ? geometry->height - *options.clientHeight : 0;
            std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> onScreen(
                xcb_translate_coordinates_reply(c,
                                                xcb_translate_coordinates(c, window, display.root(),
                                                                          options.click->first,
                                                                          menu + options.click->second),
                                                nullptr),
                &std::free);
            if (!geometry || !onScreen)
                fail("cannot place the click");
            step = "the clipboard to hold the copied text";
            clicked = Clock::now();
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.root(), onScreen->dst_x,
                                onScreen->dst_y, 0);
            xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_flush(c);
        }
        if (copied)
            break;

        int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        if (painted && memory.empty()) {
            const auto untilSettled = *mapped + std::chrono::milliseconds(options.settleMs) - now;
            waitMs = std::min<int>(waitMs, std::chrono::ceil<std::chrono::milliseconds>(untilSettled).count());
        } else if (damaged && !painted) {
            // Damage came while the window could not be read yet; look again soon.
            waitMs = std::min(waitMs, 5);
        } else {
            waitMs = std::min(waitMs, 50);
        }
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(display.nextEvent(waitMs), &std::free);
        const Clock::time_point at = Clock::now();

        if (damaged && !painted)
            checkPainted();
        if (!event)
            continue;

        const uint8_t type = event->response_type & 0x7F;
        if (type == 0)
            continue; // an error, as for a window that went away between its event and our request
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            if (created->parent != display.root() || created->override_redirect || window != XCB_NONE)
                continue;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &mask);
            const xcb_damage_damage_t damage = xcb_generate_id(c);
            xcb_damage_create(c, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            candidates[created->window] = damage;
            // On a busy machine the window manager can map the window, now its frame's child, before the
            // probe reads of its creation: its MapNotify went to nobody. The server answers after taking
            // the selection above, so a window still unmapped here reports its map.
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, created->window), nullptr), &std::free);
            if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
                onMapped(created->window, Clock::now());
        } else if (type == XCB_MAP_NOTIFY) {
            onMapped(reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window, at);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event.get());
            if (window == XCB_NONE || damage->drawable != window) {
                if (candidates.contains(damage->drawable))
                    xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
                continue;
            }
            xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
            if (!painted && !damaged) {
                damaged = at;
                checkPainted();
            }
        } else if (type == fixesEvent + XCB_XFIXES_SELECTION_NOTIFY) {
            const auto *owner = reinterpret_cast<xcb_xfixes_selection_notify_event_t *>(event.get());
            if (clicked && owner->owner != XCB_NONE && owner->owner != own)
                convert();
        } else if (type == XCB_SELECTION_NOTIFY) {
            const auto *selection = reinterpret_cast<xcb_selection_notify_event_t *>(event.get());
            if (!clicked)
                continue;
            // A refused conversion is asked again; another text waits for the next change of owner.
            if (selection->property == XCB_NONE)
                convert();
            else if (display.property(own, received, true) == options.expect)
                copied = Clock::now();
        }
    }

    auto figure = [](const std::optional<Clock::time_point> &to, Clock::time_point from) {
        return to ? msBetween(from, *to) : -1.0;
    };
    std::printf("map_ms=%.1f paint_ms=%.1f cpu_map_ms=%.1f cpu_paint_ms=%.1f rss_kb=%ld pss_kb=%ld hwm_kb=%ld",
                figure(mapped, child.started), figure(painted, child.started), cpuAtMap, cpuAtPaint, memory["Rss"],
                memory["Pss"], memory["VmHWM"]);
    if (clicked)
        std::printf(" click_ms=%.2f", msBetween(*clicked, *copied));
    std::printf("\n");
    std::fflush(stdout);

    endProgram(display, window, child.pid, protocols, deleteWindow);
    return 0;
}
