#include "shell/StartupChecks.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace startup {

namespace {

std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text.remove_prefix(static_cast<size_t>(written));
    }
}

// A C function of fontconfig, which Qt's GUI library has loaded already, taken from the running
// process rather than linked in: every symbol lookup at start-up walks the program's own list of
// libraries first, and each library named there makes all of them slower. (libxcb is named there
// anyway: the toolkit follows the window manager with it.)
template<auto function> auto loaded(const char *name)
{
    return reinterpret_cast<decltype(function)>(::dlsym(RTLD_DEFAULT, name));
}
#define VELKOR_LOADED(function) loaded<&function>(#function)

void sayLine(const std::string &line)
{
    writeAll(STDERR_FILENO, "velkor1: " + line + "\n");
}

// --- opening the display -----------------------------------------------------------------------

// While the display opens, standard error goes to `held`; `realStderr` keeps the real one.
int realStderr = -1;
int held = -1;
QtMessageHandler qtHandler = nullptr;

void restoreStderr()
{
    if (realStderr < 0)
        return;
    ::dup2(realStderr, STDERR_FILENO);
    ::close(realStderr);
    realStderr = -1;
}

// Which display Qt tried, as the environment names it: the X display, the Wayland display or a
// platform named outright.
std::string unreachableDisplay()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland"))
        return "cannot start the display platform \"" + std::string(platform)
            + "\" that QT_QPA_PLATFORM names";
    const std::string_view x11 = environment("DISPLAY");
    const std::string_view wayland = environment("WAYLAND_DISPLAY");
    if (!x11.empty() && !wayland.empty())
        return "cannot open the X display \"" + std::string(x11) + "\" or the Wayland display \""
            + std::string(wayland) + "\"";
    if (!x11.empty())
        return "cannot open the X display \"" + std::string(x11)
            + "\": no X server answers there, or it does not let this user in";
    return "cannot open the Wayland display \"" + std::string(wayland)
        + "\", and DISPLAY names no X display";
}

// Qt gives a fatal message, and then aborts with a core dump, when no platform plugin can open the
// display; its advice to reinstall the program is wrong in every such case. Whatever else the
// platform said on the way (one line per plugin tried, the X library's own words) stays held.
void onMessageWhileOpening(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type == QtFatalMsg) {
        restoreStderr();
        sayLine(unreachableDisplay());
        ::_exit(2);
    }
    if (qtHandler)
        qtHandler(type, context, message);
}

// --- buses ---------------------------------------------------------------------------------------

constexpr auto kBusTimeout = std::chrono::seconds(2);

// The socket of the first Unix transport in a D-Bus address ("unix:path=/run/user/1000/bus"
// or "unix:abstract=/tmp/dbus-…", entries separated by ';', values %-escaped).
std::optional<sockaddr_un> unixSocketOf(std::string_view address, socklen_t &length)
{
    while (!address.empty()) {
        const size_t end = address.find(';');
        std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (!entry.starts_with("unix:"))
            continue;
        entry.remove_prefix(5);
        while (!entry.empty()) {
            const size_t comma = entry.find(',');
            const std::string_view pair = entry.substr(0, comma);
            entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
            const bool abstract = pair.starts_with("abstract=");
            if (!abstract && !pair.starts_with("path="))
                continue;
            std::string value;
            const std::string_view escaped = pair.substr(pair.find('=') + 1);
            for (size_t i = 0; i < escaped.size(); ++i) {
                unsigned byte = 0;
                if (escaped[i] == '%' && i + 2 < escaped.size()
                    && std::sscanf(std::string(escaped.substr(i + 1, 2)).c_str(), "%2x", &byte)
                        == 1) {
                    value += static_cast<char>(byte);
                    i += 2;
                } else {
                    value += escaped[i];
                }
            }
            sockaddr_un socket {};
            socket.sun_family = AF_UNIX;
            const size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
            if (value.empty() || value.size() + offset >= sizeof socket.sun_path)
                return std::nullopt;
            std::memcpy(socket.sun_path + offset, value.data(), value.size());
            length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + value.size()
                                            + (abstract ? 0 : 1));
            return socket;
        }
    }
    return std::nullopt;
}

// Whether a bus answers the first step of a D-Bus conversation (the client's credentials byte and
// an authentication request) within the time-out. A bus that cannot be reached at all is not
// silent: the D-Bus library gives up on it at once by itself.
bool silent(std::string_view address)
{
    socklen_t length = 0;
    const std::optional<sockaddr_un> socketAddress = unixSocketOf(address, length);
    if (!socketAddress)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool quiet = false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&*socketAddress), length) != 0) {
        quiet = errno == EAGAIN; // a listener whose queue is full, which takes nobody in
    } else {
        std::string uid;
        for (const char digit : std::to_string(::getuid())) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(digit));
            uid += hex;
        }
        const std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
        if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL)
            == static_cast<ssize_t>(hello.size())) {
            pollfd answer {fd, POLLIN, 0};
            int ready;
            do {
                ready = ::poll(&answer, 1,
                               static_cast<int>(std::chrono::milliseconds(kBusTimeout).count()));
            } while (ready < 0 && errno == EINTR);
            quiet = ready == 0;
        }
    }
    ::close(fd);
    return quiet;
}

// An address of an unknown kind, which the D-Bus library refuses at once and quietly.
constexpr const char *kNoBus = "disabled:";

void leaveOutAccessibilityBus(const std::string &address, const char *where)
{
    sayLine("the accessibility bus (" + address + ", " + where
            + ") does not answer; starting without it, so screen readers cannot see this "
              "program");
    // Qt takes the accessibility bus from this variable before anywhere else.
    ::setenv("AT_SPI_BUS_ADDRESS", kNoBus, 1);
}

// The accessibility bus that the desktop announces on the X root window (the AT_SPI_BUS property
// of the display's screen), as Qt reads it; empty when there is none.
std::string accessibilityBusOfDisplay()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    const std::string_view display = environment("DISPLAY");
    const size_t colon = display.rfind(':');
    const size_t dot = colon == std::string_view::npos ? colon : display.find('.', colon);
    int screenNumber = dot == std::string_view::npos ? 0 : std::atoi(display.data() + dot + 1);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 1 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return {};
    constexpr std::string_view kName = "AT_SPI_BUS";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, kName.size(), kName.data()), nullptr);
    if (!atom)
        return {};
    std::string address;
    if (atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t *property
            = xcb_get_property_reply(connection,
                                     xcb_get_property(connection, 0, screens.data->root, atom->atom,
                                                      XCB_ATOM_STRING, 0, 1024),
                                     nullptr);
        if (property) {
            address.assign(static_cast<const char *>(xcb_get_property_value(property)),
                           static_cast<size_t>(xcb_get_property_value_length(property)));
            std::free(property);
        }
    }
    std::free(atom);
    return address;
}

} // namespace

bool displayNamed()
{
    if (!environment("QT_QPA_PLATFORM").empty() || !environment("DISPLAY").empty()
        || !environment("WAYLAND_DISPLAY").empty())
        return true;
    sayLine("no display found (DISPLAY is not set); start it from a desktop session.");
    return false;
}

void openingDisplay()
{
    held = ::memfd_create("velkor1-stderr", MFD_CLOEXEC);
    if (held >= 0) {
        realStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (realStderr >= 0)
            ::dup2(held, STDERR_FILENO);
    }
    qtHandler = qInstallMessageHandler(onMessageWhileOpening);
}

void displayOpened()
{
    qInstallMessageHandler(qtHandler);
    restoreStderr();
    if (held < 0)
        return;
    const off_t size = ::lseek(held, 0, SEEK_END);
    if (size > 0) {
        std::string text(static_cast<size_t>(size), '\0');
        if (::pread(held, text.data(), text.size(), 0) == size)
            writeAll(STDERR_FILENO, text);
    }
    ::close(held);
    held = -1;
}

bool enoughColours()
{
    // Qt paints nothing right below 15 bits a pixel: on an 8-bit screen its first paint crashes.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 15)
        return true;
    sayLine("the screen has too few colours (" + std::to_string(screen->depth())
            + " bits a pixel); the windows need 15 bits a pixel or more");
    return false;
}

void smoothTextOnFewColours()
{
    // Debian's rules for the Baekmuk faces turn antialiasing off at small sizes, and on a screen
    // of fewer than 24 bits a pixel Qt draws text without antialiasing wrongly: ghost copies of
    // the letters, strokes spilling out of their boxes. There a last rule of our own smooths every
    // face; at 24 bits and more the text keeps its crisp look. Qt asks fontconfig again for every
    // font it sets up, and none is set up before the first window.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= 24)
        return;
    static constexpr char kSmoothText[]
        = R"(<?xml version="1.0"?><fontconfig><match target="font">)"
          R"(<edit name="antialias" mode="assign" binding="strong"><bool>true</bool></edit>)"
          R"(</match></fontconfig>)";
    const auto currentConfig = VELKOR_LOADED(FcConfigGetCurrent);
    const auto addRules = VELKOR_LOADED(FcConfigParseAndLoadFromMemory);
    if (currentConfig && addRules)
        addRules(currentConfig(), reinterpret_cast<const FcChar8 *>(kSmoothText), FcFalse);
}

void leaveOutSilentBuses()
{
    // The bus a D-Bus client finds when the environment names none.
    std::string session(environment("DBUS_SESSION_BUS_ADDRESS"));
    if (session.empty() && !environment("XDG_RUNTIME_DIR").empty())
        session = "unix:path=" + std::string(environment("XDG_RUNTIME_DIR")) + "/bus";
    if (!session.empty() && silent(session)) {
        sayLine("the D-Bus session bus (" + session
                + ") does not answer; starting without it, so the desktop's services, screen "
                  "readers among them, cannot reach this program");
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
    }
    const std::string accessibility(environment("AT_SPI_BUS_ADDRESS"));
    if (!accessibility.empty() && silent(accessibility))
        leaveOutAccessibilityBus(accessibility, "named by AT_SPI_BUS_ADDRESS");
}

void leaveOutSilentAccessibilityBus()
{
    // Where Qt looks for the accessibility bus when it makes the first window, in its order: the
    // environment (probed before the display opened), the X root window, the session bus.
    if (!environment("AT_SPI_BUS_ADDRESS").empty())
        return;
    const std::string ofDisplay = accessibilityBusOfDisplay();
    if (!ofDisplay.empty()) {
        if (silent(ofDisplay))
            leaveOutAccessibilityBus(ofDisplay, "named on the X display");
        return;
    }
    const QDBusConnection session = QDBusConnection::sessionBus();
    const QDBusConnectionInterface *names = session.isConnected() ? session.interface() : nullptr;
    const QString service = QStringLiteral("org.a11y.Bus");
    if (!names || !names->isServiceRegistered(service).value())
        return;
    const QDBusMessage reply = session.call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/a11y/bus"), service,
                                       QStringLiteral("GetAddress")),
        QDBus::Block, static_cast<int>(std::chrono::milliseconds(kBusTimeout).count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return;
    const std::string ofSession = reply.arguments().constFirst().toString().toStdString();
    if (!ofSession.empty() && silent(ofSession))
        leaveOutAccessibilityBus(ofSession, "named by the session bus");
}

} // namespace startup
