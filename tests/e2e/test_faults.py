"""The program started as a person starts it, on displays and buses it cannot use as they are.

A display it cannot reach, or a screen of 256 colours, must end the program with one line on
standard error, status 2 and no core dump; a D-Bus bus that takes the connection and never
answers must not keep the name prompt from coming up; small Hangul text on a screen of 16 bits a
pixel must read as it does at 24. Each case starts its own Xvfb at the depth it needs (no window
manager: the program's windows are the X root's children) and runs the program in a fresh folder
with core dumps allowed, so a crash would leave one there.

Run with Debian's /usr/bin/python3: python3-xlib, python3-pil and python3-gi live there.
"""

import contextlib
import os
import re
import resource
import shutil
import socket
import subprocess
import tempfile
import threading
import unittest

from PIL import Image, ImageChops, ImageFilter
from Xlib import X, Xatom
from Xlib import display as xdisplay
from Xlib.protocol import event as xevent

from desktop import TIME_SCALE, WaitTimeout, read_line, wait_until
from desktop import stop_process as stop

PROGRAM = os.environ.get("VELKOR_PROGRAM", "")
OUT = os.environ.get("VELKOR_E2E_OUT") or os.path.join(tempfile.gettempdir(), "velkor-e2e")
PROMPT_TITLE = "이름입력"


# --- what the program runs against -------------------------------------------------------------

class XServer:
    """A private Xvfb of one screen at `depth` bits a pixel."""

    def __init__(self, folder, depth=24, size=(800, 600), auth=None):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                f"{size[0]}x{size[1]}x{depth}", "-nolisten", "tcp", "-noreset"]
        if auth:
            argv += ["-auth", auth]
        with open(os.path.join(folder, f"xvfb-{depth}.log"), "ab") as log:
            self.process = subprocess.Popen(argv, pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)
        os.close(write_end)
        try:
            self.name = ":" + read_line(read_end, "Xvfb")
            self.x = None if auth else xdisplay.Display(self.name)
        except BaseException:
            stop(self.process)
            raise

    def close(self):
        if self.x:
            with contextlib.suppress(Exception):
                self.x.close()
        stop(self.process)

    def _title(self, window):
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                        self.x.intern_atom("UTF8_STRING"))
        return name.value.decode("utf-8", "replace") if name else ""

    def shown_window(self, matches):
        """A mapped top-level window whose title satisfies `matches`, or None."""
        for window in self.x.screen().root.query_tree().children:
            with contextlib.suppress(Exception):
                if (window.get_attributes().map_state == X.IsViewable
                        and matches(self._title(window))):
                    return window
        return None

    def image(self, window):
        """The window's pixels as an RGB image, at 16 or 24 bits a pixel."""
        geometry = window.get_geometry()
        raw = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        layout = "BGR;16" if geometry.depth == 16 else "BGRX"
        # Each row is padded to whole 32-bit units.
        stride = len(raw.data) // geometry.height
        return Image.frombytes("RGB", (geometry.width, geometry.height), raw.data, "raw", layout,
                               stride)

    def close_window(self, window):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()


class SilentSocket:
    """A Unix socket that takes every connection and never says a word."""

    def __init__(self, path):
        self.path = path
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(16)
        self.connections = []
        self.thread = threading.Thread(target=self._accept, daemon=True)
        self.thread.start()

    def _accept(self):
        with contextlib.suppress(OSError):
            while True:
                self.connections.append(self.listener.accept()[0])

    def close(self):
        self.listener.shutdown(socket.SHUT_RDWR)
        self.listener.close()
        self.thread.join(timeout=5)
        for connection in self.connections:
            connection.close()


# A stand-in for the desktop's accessibility launcher on the session bus: it answers GetAddress
# with the address it is given, as the real one names the accessibility bus.
ACCESSIBILITY_LAUNCHER = r"""
import sys
sys.path.insert(0, "/usr/lib/python3/dist-packages")
from gi.repository import Gio, GLib
session, answer = sys.argv[1], sys.argv[2]
NODE = Gio.DBusNodeInfo.new_for_xml('''<node>
  <interface name="org.a11y.Bus">
    <method name="GetAddress"><arg type="s" direction="out"/></method>
  </interface>
  <interface name="org.a11y.Status">
    <property name="IsEnabled" type="b" access="readwrite"/>
    <property name="ScreenReaderEnabled" type="b" access="readwrite"/>
  </interface></node>''')
bus = Gio.DBusConnection.new_for_address_sync(
    session, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
    | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
def method(connection, sender, path, interface, name, arguments, invocation):
    invocation.return_value(GLib.Variant("(s)", (answer,)))
def get_property(connection, sender, path, interface, name):
    return GLib.Variant("b", True)
for interface in NODE.interfaces:
    bus.register_object("/org/a11y/bus", interface, method, get_property, None)
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
              "RequestName", GLib.Variant("(su)", ("org.a11y.Bus", 4)), None,
              Gio.DBusCallFlags.NONE, 5000, None)
print("ready", flush=True)
GLib.MainLoop().run()
"""


class SessionBus:
    """A private D-Bus session bus, optionally with the stand-in accessibility launcher."""

    def __init__(self, folder, accessibility_answer=None):
        self.processes = []
        read_end, write_end = os.pipe()
        self._start(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     f"--address=unix:path={folder}/session-bus",
                     f"--print-address={write_end}"], folder, pass_fds=(write_end,))
        os.close(write_end)
        try:
            self.address = read_line(read_end, "dbus-daemon")
            if accessibility_answer:
                read_end, write_end = os.pipe()
                self._start(["/usr/bin/python3", "-c", ACCESSIBILITY_LAUNCHER, self.address,
                             accessibility_answer], folder, stdout=write_end)
                os.close(write_end)
                read_line(read_end, "the accessibility launcher")
        except BaseException:
            self.close()
            raise

    def _start(self, argv, folder, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        with open(os.path.join(folder, "bus.log"), "ab") as log:
            self.processes.append(subprocess.Popen(argv, stdin=subprocess.DEVNULL, stderr=log,
                                                   **kwargs))

    def close(self):
        for process in reversed(self.processes):
            stop(process)


# --- running the program -----------------------------------------------------------------------

def allow_core_dumps():
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


class Run:
    """The program started in a folder of its own, with core dumps allowed there and standard
    error kept in a file beside it."""

    def __init__(self, folder, env):
        self.cwd = tempfile.mkdtemp(prefix="run-", dir=folder)
        self.stderr_path = self.cwd + ".stderr"
        with open(self.stderr_path, "wb") as stderr:
            self.process = subprocess.Popen([PROGRAM], env=env, cwd=self.cwd,
                                            stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=stderr,
                                            preexec_fn=allow_core_dumps)

    def wait(self, timeout=20.0):
        try:
            return self.process.wait(timeout=timeout * TIME_SCALE)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(
                f"the program did not end within {timeout * TIME_SCALE:.0f} s") from None

    def stderr_lines(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as stderr:
            return stderr.read().splitlines()

    def cores(self):
        return [name for name in os.listdir(self.cwd) if name.startswith("core")]

    def close(self):
        stop(self.process)


class Setting:
    """One case's folder (also the program's home and runtime folder) and everything started
    for it, stopped again when the case ends."""

    def __init__(self, stack):
        self.stack = stack
        self.folder = tempfile.mkdtemp(prefix="velkor-faults-")
        os.chmod(self.folder, 0o700)
        stack.callback(shutil.rmtree, self.folder, ignore_errors=True)

    def start(self, closeable):
        self.stack.callback(closeable.close)
        return closeable

    def environment(self, **variables):
        env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": self.folder,
               "XDG_RUNTIME_DIR": self.folder, "LANG": "C.UTF-8",
               # No session bus unless a case brings its own: the program must not find this
               # machine's.
               "DBUS_SESSION_BUS_ADDRESS": "disabled:"}
        env.update(variables)
        return {name: value for name, value in env.items() if value is not None}

    def run(self, env):
        return self.start(Run(self.folder, env))


class FaultCase(unittest.TestCase):
    def setUp(self):
        if not PROGRAM:
            self.skipTest("VELKOR_PROGRAM names no program")

    @contextlib.contextmanager
    def setting(self, name):
        with self.subTest(name), contextlib.ExitStack() as stack:
            yield Setting(stack)

    def assertOneLine(self, run, pattern):
        lines = run.stderr_lines()
        self.assertEqual(len(lines), 1, f"standard error should hold one line: {lines}")
        self.assertRegex(lines[0], r"^velkor1: " + pattern)

    def assertNoCore(self, run):
        self.assertGreaterEqual(run.process.returncode, 0,
                                f"killed by signal {-run.process.returncode}")
        self.assertEqual(run.cores(), [], "the program left a core dump")


# --- displays it cannot use ----------------------------------------------------------------------

def _refused(address, family=socket.AF_UNIX):
    with socket.socket(family, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(address)
        except (ConnectionRefusedError, FileNotFoundError):
            return True
        except OSError:
            return False
        return False


def free_display_number():
    """A display number that no X server on this machine serves, locally or over TCP."""
    for number in range(87, 200):
        socket_path = f"/tmp/.X11-unix/X{number}"
        if (not os.path.exists(socket_path) and not os.path.exists(f"/tmp/.X{number}-lock")
                and _refused("\0" + socket_path)
                and _refused(("127.0.0.1", 6000 + number), socket.AF_INET)):
            return number
    raise RuntimeError("no free display number")


def write_cookie_file(path):
    """An authority file with one cookie for any display, which only the server knows."""
    def counted(data):
        return len(data).to_bytes(2, "big") + data

    with open(path, "wb") as cookies:
        cookies.write((0xFFFF).to_bytes(2, "big") + counted(b"") + counted(b"")
                      + counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))


# Each gives the program's environment and the line it must say.

def no_server(setting):
    number = free_display_number()
    return setting.environment(DISPLAY=f":{number}"), f'cannot open the X display ":{number}"'


def refused_tcp(setting):
    number = free_display_number()
    return (setting.environment(DISPLAY=f"127.0.0.1:{number}"),
            re.escape(f'cannot open the X display "127.0.0.1:{number}"'))


def server_wants_a_cookie(setting):
    cookies = os.path.join(setting.folder, "server-cookies")
    write_cookie_file(cookies)
    server = setting.start(XServer(setting.folder, auth=cookies))
    no_cookies = os.path.join(setting.folder, "no-cookies")
    open(no_cookies, "wb").close()
    return (setting.environment(DISPLAY=server.name, XAUTHORITY=no_cookies),
            re.escape(f'cannot open the X display "{server.name}"'))


def dead_wayland_socket(setting):
    # A socket file that nothing listens on any more, as a crashed compositor leaves.
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as dead:
        dead.bind(os.path.join(setting.folder, "wayland-dead"))
    return (setting.environment(WAYLAND_DISPLAY="wayland-dead"),
            'cannot open the Wayland display "wayland-dead"')


def screen_of_256_colours(setting):
    server = setting.start(XServer(setting.folder, depth=8))
    return setting.environment(DISPLAY=server.name), r"the screen has too few colours"


class UnusableDisplay(FaultCase):
    """No window can come up: the program ends at once with one line and status 2."""

    CASES = [no_server, refused_tcp, server_wants_a_cookie, dead_wayland_socket,
             screen_of_256_colours]

    def test_ends_with_one_line_and_status_2(self):
        for case in self.CASES:
            with self.setting(case.__name__) as setting:
                env, message = case(setting)
                run = setting.run(env)
                run.wait()
                self.assertNoCore(run)
                self.assertEqual(run.process.returncode, 2)
                self.assertOneLine(run, message)


# --- buses that take the connection and never answer ---------------------------------------------

# Each gives the program's environment and the line it must say, for a silent bus at `silent`.

def silent_session_bus(setting, server, silent):
    return setting.environment(DISPLAY=server.name, DBUS_SESSION_BUS_ADDRESS=silent), (
        rf"the D-Bus session bus \({re.escape(silent)}\) does not answer")


def accessibility_bus_named_by_environment(setting, server, silent):
    session = setting.start(SessionBus(setting.folder))
    return setting.environment(DISPLAY=server.name, DBUS_SESSION_BUS_ADDRESS=session.address,
                               AT_SPI_BUS_ADDRESS=silent), (
        rf"the accessibility bus \({re.escape(silent)}, named by AT_SPI_BUS_ADDRESS\) "
        "does not answer")


def accessibility_bus_named_on_the_display(setting, server, silent):
    session = setting.start(SessionBus(setting.folder))
    server.x.screen().root.change_property(server.x.intern_atom("AT_SPI_BUS"), Xatom.STRING, 8,
                                           silent.encode())
    server.x.sync()
    return setting.environment(DISPLAY=server.name, DBUS_SESSION_BUS_ADDRESS=session.address), (
        rf"the accessibility bus \({re.escape(silent)}, named on the X display\) does not answer")


def accessibility_bus_named_by_the_session_bus(setting, server, silent):
    session = setting.start(SessionBus(setting.folder, accessibility_answer=silent))
    return setting.environment(DISPLAY=server.name, DBUS_SESSION_BUS_ADDRESS=session.address), (
        rf"the accessibility bus \({re.escape(silent)}, named by the session bus\) "
        "does not answer")


class SilentBus(FaultCase):
    """The name prompt comes up all the same, the program says in one line which bus it left
    out, and it goes on working: the prompt closes, the start window shows and closing it ends
    the program with status 0."""

    CASES = [silent_session_bus, accessibility_bus_named_by_environment,
             accessibility_bus_named_on_the_display, accessibility_bus_named_by_the_session_bus]

    def test_prompt_comes_up_and_the_program_goes_on(self):
        for case in self.CASES:
            with self.setting(case.__name__) as setting:
                server = setting.start(XServer(setting.folder))
                silent_path = os.path.join(setting.folder, "silent-bus")
                setting.start(SilentSocket(silent_path))
                env, message = case(setting, server, f"unix:path={silent_path}")
                run = setting.run(env)
                prompt = wait_until(lambda: server.shown_window(lambda t: t == PROMPT_TITLE),
                                    "the name prompt", timeout=20)
                server.close_window(prompt)
                start = wait_until(lambda: server.shown_window(lambda t: "MBTI" in t),
                                   "the start window once the prompt is closed", timeout=20)
                server.close_window(start)
                run.wait()
                self.assertNoCore(run)
                self.assertEqual(run.process.returncode, 0)
                self.assertOneLine(run, message)


# --- small text at 16 bits a pixel ---------------------------------------------------------------

def ink(image):
    """The dark pixels of `image` (text and icon outlines), as a mask."""
    return image.convert("L").point(lambda value: 255 if value < 96 else 0)


def outside(mask, area):
    """How many pixels of `mask` lie more than two pixels away from every pixel of `area`."""
    near = area.filter(ImageFilter.MaxFilter(5))
    return sum(1 for value in ImageChops.multiply(mask, ImageChops.invert(near)).getdata()
               if value)


def selection(image):
    """Where the name box shows its selected text (white on the highlight's blue), or None."""
    red, _, blue = image.split()
    return ImageChops.subtract(blue, red).point(lambda value: 255 if value > 60 else 0).getbbox()


def settled(server, window):
    """The window's pixels once it is painted (a mapped window shows black until then), has the
    keyboard (the name box then shows its text selected) and is done repainting: two grabs in a
    row the same."""
    first = server.image(window)
    face = max(first.convert("L").getcolors(1 << 16))[1]
    if face < 160 or not ink(first).getbbox() or not selection(first):
        return None
    return first if ImageChops.difference(first, server.image(window)).getbbox() is None else None


def without_name_box(mask, image):
    """`mask` with the rows of the name box blanked: the text cursor blinks there (its selected
    text is no ink, white on blue), so a grab may show it or not."""
    left, top, right, bottom = selection(image)
    mask = mask.copy()
    mask.paste(0, (0, max(top - 3, 0), mask.width, min(bottom + 3, mask.height)))
    return mask


class SixteenBitScreen(FaultCase):
    def prompt_image(self, depth):
        """The name prompt as drawn on a screen of `depth` bits a pixel. Its label, the name in
        the box and both buttons' captions are small Hangul text."""
        with contextlib.ExitStack() as stack:
            setting = Setting(stack)
            server = setting.start(XServer(setting.folder, depth=depth))
            run = setting.run(setting.environment(DISPLAY=server.name))
            prompt = wait_until(lambda: server.shown_window(lambda t: t == PROMPT_TITLE),
                                f"the name prompt at {depth} bits a pixel", timeout=20)
            image = wait_until(lambda: settled(server, prompt),
                               f"the name prompt drawn and settled at {depth} bits a pixel",
                               timeout=20)
            image.save(os.path.join(OUT, f"faults-prompt-{depth}.png"))
            self.assertEqual(run.stderr_lines(), [])
            return image

    def test_small_hangul_reads_as_at_24_bits(self):
        """Text at 16 bits is smoothed where 24 bits draws it crisp, so its ink differs a little
        at the edges of every stroke; ghost copies of letters and strokes spilling out of their
        boxes put ink far from any at 24 bits, and garbled letters lose strokes."""
        os.makedirs(OUT, exist_ok=True)
        crisp = self.prompt_image(24)
        smooth = self.prompt_image(16)
        self.assertEqual(crisp.size, smooth.size)
        reference = without_name_box(ink(crisp), crisp)
        seen = without_name_box(ink(smooth), smooth)
        total = sum(1 for value in reference.getdata() if value)
        self.assertGreater(total, 200, "the prompt at 24 bits shows too little text")
        self.assertLess(outside(seen, reference), total * 0.03,
                        "ink at 16 bits where there is none at 24 (ghost or spilt letters)")
        self.assertLess(outside(reference, seen), total * 0.03,
                        "strokes at 24 bits missing at 16 (garbled letters)")


if __name__ == "__main__":
    unittest.main(verbosity=2)
