// Starts a program and times it from the exec to the moment its window of a given title is mapped
// on the X server, without polling: it listens for the root window's MapNotify events before the
// program starts and wakes on the event itself. Then it waits until the program is idle and reads
// its peak resident memory, and ends it.
//
//   velkor_maptime [--title TEXT] [--deadline SECONDS] [--quiet-ms N] [--stop-at-map]
//                  -- PROGRAM [ARGUMENT...]
//
// --stop-at-map ends the program as soon as the map is seen instead of waiting for it to be idle,
// so that an instruction count under valgrind covers the start-up alone.
//
// Prints one line of key=value pairs:
//   map_us   microseconds from just before the exec to the MapNotify of the window
//   rtt_us   one X round trip measured right after the event (what the event may be late by)
//   res_ns   the resolution of the clock
//   hwm_kb   the program's peak resident memory (VmHWM) once it is idle at that window
//   rss_kb   its resident memory at that moment
//   idle     1 when the program went idle before the deadline (its memory figures count then)
// Exits 1 when the program ends or the deadline passes before its window is mapped.

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

long long nowNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto cookie
        = xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

std::string windowTitle(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmName,
                        xcb_atom_t utf8String)
{
    for (const auto &[property, type] :
         {std::pair {netWmName, utf8String},
          std::pair {xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
        const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
        if (!reply)
            continue;
        const int length = xcb_get_property_value_length(reply);
        std::string title(static_cast<const char *>(xcb_get_property_value(reply)),
                          static_cast<size_t>(length));
        std::free(reply);
        if (length > 0)
            return title;
    }
    return {};
}

// Qt adds the application's display name to window titles ("title — name"); either form counts.
bool titleMatches(const std::string &shown, const std::string &wanted)
{
    return shown == wanted || shown.starts_with(wanted + " \u2014 ");
}

// A field of /proc/PID/status in kB, or -1.
long statusKb(pid_t pid, std::string_view field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

// CPU time all threads of the process have run so far, in nanoseconds, or -1 once it is gone.
long long cpuNs(pid_t pid)
{
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error)
        return -1;
    long long total = 0;
    for (const auto &task : tasks) {
        // The scheduler's own account of the thread, to the nanosecond.
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        if (stat >> ns)
            total += ns;
    }
    return total;
}

// Waits until the program has used less than a twentieth of a core for `quietMs` on end: it has
// painted its window and sits in its event loop (a blinking text cursor stays well below that).
// Returns false when it does not settle in time.
bool waitForIdle(pid_t pid, int quietMs, long long deadlineNs)
{
    constexpr int stepMs = 20;
    long long last = cpuNs(pid);
    int quiet = 0;
    while (quiet < quietMs) {
        if (nowNs() > deadlineNs || last < 0)
            return false;
        usleep(stepMs * 1000);
        const long long now = cpuNs(pid);
        quiet = (now - last) < stepMs * 1'000'000LL / 20 ? quiet + stepMs : 0;
        last = now;
    }
    return true;
}

int usage()
{
    std::fputs("usage: velkor_maptime [--title TEXT] [--deadline SECONDS] [--quiet-ms N] "
               "[--stop-at-map] -- PROGRAM [ARGUMENT...]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::string title;
    double deadlineSeconds = 30;
    int quietMs = 300;
    bool stopAtMap = false;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "--stop-at-map") {
            stopAtMap = true;
            continue;
        }
        if (first + 1 >= argc)
            return usage();
        if (arg == "--title")
            title = argv[++first];
        else if (arg == "--deadline")
            deadlineSeconds = std::atof(argv[++first]);
        else if (arg == "--quiet-ms")
            quietMs = std::atoi(argv[++first]);
        else
            return usage();
    }
    if (first >= argc)
        return usage();

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("velkor_maptime: cannot connect to the X server ($DISPLAY)\n", stderr);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8String = atom(connection, "UTF8_STRING");

    // Listen before the program exists, so no map can be missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t selected
        = xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *error = xcb_request_check(connection, selected)) {
        std::free(error);
        std::fputs("velkor_maptime: cannot watch the root window\n", stderr);
        return 2;
    }

    pid_t pid = 0;
    const long long startNs = nowNs();
    if (const int failed
        = posix_spawnp(&pid, argv[first], nullptr, nullptr, argv + first, environ)) {
        std::fprintf(stderr, "velkor_maptime: cannot start %s: %s\n", argv[first],
                     std::strerror(failed));
        return 2;
    }
    const long long deadlineNs = startNs + static_cast<long long>(deadlineSeconds * 1e9);
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));

    std::optional<long long> mappedNs;
    while (!mappedNs) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const long long seenNs = nowNs();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect
                    && (title.empty()
                        || titleMatches(windowTitle(connection, map->window, netWmName, utf8String),
                                        title)))
                    mappedNs = seenNs;
            }
            std::free(event);
            if (mappedNs)
                break;
        }
        if (mappedNs)
            break;
        if (xcb_connection_has_error(connection)) {
            std::fputs("velkor_maptime: lost the X server\n", stderr);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        std::vector<pollfd> fds {{xcb_get_file_descriptor(connection), POLLIN, 0}};
        if (pidFd >= 0)
            fds.push_back({pidFd, POLLIN, 0});
        const long long leftMs = (deadlineNs - nowNs()) / 1'000'000;
        if (leftMs <= 0 || poll(fds.data(), fds.size(), static_cast<int>(leftMs)) == 0) {
            std::fputs("velkor_maptime: no window was mapped before the deadline\n", stderr);
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return 1;
        }
        if (fds.size() > 1 && (fds[1].revents & POLLIN)) {
            int status = 0;
            waitpid(pid, &status, 0);
            std::fprintf(stderr,
                         "velkor_maptime: the program ended (status %d) before its window "
                         "was mapped\n",
                         status);
            return 1;
        }
    }

    if (stopAtMap)
        kill(pid, SIGTERM);

    // How late the event can have been seen: one request and its reply on the same connection.
    const long long rttStart = nowNs();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const long long rttNs = nowNs() - rttStart;

    const bool idle = !stopAtMap && waitForIdle(pid, quietMs, deadlineNs);
    const long hwm = stopAtMap ? -1 : statusKb(pid, "VmHWM");
    const long rss = stopAtMap ? -1 : statusKb(pid, "VmRSS");
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(connection);

    timespec resolution {};
    clock_getres(CLOCK_MONOTONIC, &resolution);
    std::printf("map_us=%lld rtt_us=%lld res_ns=%ld hwm_kb=%ld rss_kb=%ld idle=%d\n",
                (*mappedNs - startNs) / 1000, rttNs / 1000, resolution.tv_nsec, hwm, rss,
                idle ? 1 : 0);
    return 0;
}
