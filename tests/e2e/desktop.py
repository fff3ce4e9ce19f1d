"""A private desktop for driving a program as a person does.

A Desktop is a private X server (Xvfb) with a window manager (openbox), a D-Bus session bus and
the accessibility bus with its registry. A Client is one program run in it; a DesktopTest
presses keys and clicks through the XTEST extension and reads what is on screen through AT-SPI.
Everything a Desktop starts, it stops again by process id. Nothing here knows the program under
test: its own steps live beside its tests.

Run with Debian's /usr/bin/python3: the AT-SPI bindings (python3-pyatspi) live there.
"""

import contextlib
import functools
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

from Xlib import X, XK, Xatom
from Xlib import display as xdisplay
from Xlib.ext import xtest

OUT = os.environ.get("VELKOR_E2E_OUT") or os.path.join(tempfile.gettempdir(), "velkor-e2e")
# Sanitizer builds start and draw several times slower; every deadline stretches with them.
TIME_SCALE = float(os.environ.get("VELKOR_E2E_TIME_SCALE", "1"))
SCREEN = (1280, 1024)



class WaitTimeout(AssertionError):
    pass


def wait_until(condition, what, timeout=10.0):
    """Polls `condition` until it returns something true and returns that; fails after
    `timeout` seconds (stretched by TIME_SCALE). A condition that raises counts as not yet."""
    deadline = time.monotonic() + timeout * TIME_SCALE
    while True:
        try:
            value = condition()
        except Exception:  # an accessible that vanished mid-query, a window not mapped yet
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout * TIME_SCALE:.0f} s waiting for {what}")
        time.sleep(0.03)


# --- processes -------------------------------------------------------------------------------

def _children_by_parent():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents.setdefault(int(fields[1]), []).append(int(entry))
    return parents


def _descendants(pid):
    tree = _children_by_parent()
    found, queue = [], [pid]
    while queue:
        for child in tree.get(queue.pop(), []):
            found.append(child)
            queue.append(child)
    return found


def _alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def stop_process(process, grace=5.0):
    """Stops `process` and everything it started, by their process ids: SIGTERM, then SIGKILL
    for whatever is still running after `grace` seconds."""
    pids = _descendants(process.pid) + [process.pid]
    for pid in pids:
        with contextlib.suppress(ProcessLookupError):
            os.kill(pid, signal.SIGTERM)
    deadline = time.monotonic() + grace
    while time.monotonic() < deadline and any(_alive(pid) for pid in pids):
        process.poll()  # reaps our own child, so it does not linger as a zombie
        time.sleep(0.02)
    for pid in pids:
        if _alive(pid):
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signal.SIGKILL)
    with contextlib.suppress(subprocess.TimeoutExpired):
        process.wait(timeout=grace)


def read_line(fd, what, timeout=20.0):
    """The first line a starting server writes to the pipe `fd` (its display or address)."""
    data = b""
    deadline = time.monotonic() + timeout * TIME_SCALE
    try:
        while not data.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
                raise WaitTimeout(f"{what} did not report in time")
            chunk = os.read(fd, 256)
            if not chunk:
                raise RuntimeError(f"{what} ended before it reported")
            data += chunk
    finally:
        os.close(fd)
    return data.decode().strip()


# --- the desktop -----------------------------------------------------------------------------

class Desktop:
    """An X server, a window manager and the two D-Bus buses that accessibility needs."""

    def __init__(self):
        self.processes = []
        self.env = None
        self.x = None
        self.keyboard = None
        self.pyatspi = None
        self.probe = None
        self.runtime = None
        self.logs = os.path.join(OUT, "logs")

    def _start(self, argv, name, env=None, **kwargs):
        with open(os.path.join(self.logs, f"{name}-{os.getpid()}.log"), "ab") as log:
            process = subprocess.Popen(argv, env=env or self.env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        os.makedirs(self.logs, exist_ok=True)
        # A private home and runtime folder: the buses' sockets and the window manager's files
        # stay here, apart from any other desktop on this machine.
        self.runtime = tempfile.mkdtemp(prefix="velkor-e2e-")
        self.env = {
            "PATH": "/usr/sbin:/usr/bin:/sbin:/bin",
            "HOME": self.runtime,
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
        }
        try:
            self._start_x_server()
            self._start_session_bus()
            self._start_accessibility()
            self._start_window_manager()
        except BaseException:
            self.stop()
            raise
        return self

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
                    "xvfb", pass_fds=(write_end,))
        os.close(write_end)
        self.env["DISPLAY"] = ":" + read_line(read_end, "Xvfb")
        self.x = xdisplay.Display(self.env["DISPLAY"])
        if not self.x.has_extension("XTEST"):
            raise RuntimeError("the X server has no XTEST extension")
        self.keyboard = Keyboard(self.x)

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        self._start(["dbus-daemon", "--session", "--nofork", "--nosyslog",
                     f"--address=unix:path={self.runtime}/session-bus",
                     f"--print-address={write_end}"], "dbus", pass_fds=(write_end,))
        os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_end, "dbus-daemon")

    def _start_accessibility(self):
        from gi.repository import Gio, GLib

        session = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

        def call(connection, name, path, interface, method, args, reply):
            return connection.call_sync(name, path, interface, method, args,
                                        GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 2000,
                                        None).unpack()

        # Started here rather than by bus activation, so that their process ids are ours.
        self._start(["/usr/libexec/at-spi-bus-launcher"], "a11y-bus")
        address = wait_until(
            lambda: call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                         None, "(s)")[0], "the accessibility bus", 20)
        self._start(["/usr/libexec/at-spi2-registryd"], "a11y-registry",
                    env=dict(self.env, AT_SPI_BUS_ADDRESS=address))
        a11y = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        wait_until(lambda: call(a11y, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "NameHasOwner",
                                GLib.Variant("(s)", ("org.a11y.atspi.Registry",)), "(b)")[0],
                   "the accessibility registry", 20)
        a11y.close_sync(None)
        session.close_sync(None)

        # This process reads the screen through the same bus. (The program itself must not get
        # this variable: Qt 6.4 then never registers; it finds the bus through the session bus.)
        os.environ["AT_SPI_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        import pyatspi

        self.pyatspi = pyatspi

    def _start_window_manager(self):
        self.start_window_manager()
        # An unmapped window of our own, for asking the window manager something it answers.
        self.probe = self.x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                        event_mask=X.PropertyChangeMask)

    def start_window_manager(self, *options):
        """Starts openbox and returns its process once it manages windows. Its supporting-WM
        property comes at the very start of its start-up, before it handles a single window: a
        window mapped then is never framed nor shown. Its start-up command runs only once it
        has taken every window on screen and handles new ones."""
        ready = os.path.join(self.runtime, f"openbox-ready-{len(self.processes)}")
        process = self._start(["openbox", "--sm-disable", *options, "--startup", f"touch {ready}"],
                              "openbox")
        wait_until(lambda: os.path.exists(ready) or process.poll() is not None,
                   "the window manager", 20)
        if process.poll() is not None:
            raise RuntimeError(f"openbox ended at start-up with status {process.returncode}")
        return process

    def replace_window_manager(self):
        """Starts a new openbox in place of the running one, as a person does who restarts the
        window manager, and returns once the old one has ended and the new one manages the
        windows."""
        old = [p for p in self.processes if p.args[0] == "openbox" and p.poll() is None]
        self.start_window_manager("--replace")
        wait_until(lambda: all(p.poll() is not None for p in old),
                   "the old window manager to end", 20)

    def window_manager_caught_up(self):
        """Returns once the window manager has handled all input sent so far: it answers a
        frame-extents request for the probe window, and handles its events in order."""
        extents_atom = self.x.intern_atom("_NET_FRAME_EXTENTS")
        request = _client_message(self.x, self.probe, "_NET_REQUEST_FRAME_EXTENTS", [])
        self.x.screen().root.send_event(
            request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()
        deadline = time.monotonic() + 10 * TIME_SCALE
        while time.monotonic() < deadline:
            while self.x.pending_events():
                event = self.x.next_event()
                if event.type == X.PropertyNotify and event.atom == extents_atom:
                    return
            select.select([self.x.fileno()], [], [], 0.05)
        raise WaitTimeout("the window manager did not answer")

    def stop(self):
        for process in reversed(self.processes):
            stop_process(process)
        self.processes.clear()
        if self.x:
            with contextlib.suppress(Exception):
                self.x.close()
            self.x = None
        if self.runtime:
            shutil.rmtree(self.runtime, ignore_errors=True)
            self.runtime = None

    # --- reading the screen --------------------------------------------------------------

    def applications(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        return [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]

    def screenshot(self, path, rect=None):
        """Saves the screen, or the rectangle (x, y, width, height) of it, as a PNG file."""
        from PIL import Image

        x, y, width, height = rect or (0, 0, *SCREEN)
        x, y = max(0, x), max(0, y)
        width, height = min(width, SCREEN[0] - x), min(height, SCREEN[1] - y)
        root = self.x.screen().root
        raw = root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        image = Image.frombytes("RGB", (width, height), raw.data, "raw", "BGRX")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path)
        return path

    def top_level_windows(self, pid):
        """X windows of the process `pid` that are on screen and managed by the window
        manager, in stacking order, bottom first."""
        root = self.x.screen().root
        stacking = root.get_full_property(self.x.intern_atom("_NET_CLIENT_LIST_STACKING"),
                                          Xatom.WINDOW)
        windows = []
        for xid in stacking.value if stacking else []:
            window = self.x.create_resource_object("window", xid)
            with contextlib.suppress(Exception):
                owner = window.get_full_property(self.x.intern_atom("_NET_WM_PID"),
                                                 Xatom.CARDINAL)
                viewable = window.get_attributes().map_state == X.IsViewable
                if owner and owner.value[0] == pid and viewable:
                    windows.append(window)
        return windows

    def client_rect(self, window):
        """(x, y, width, height) of the window's client area on the screen."""
        geometry = window.get_geometry()
        at = self.x.screen().root.translate_coords(window, 0, 0)
        return (at.x, at.y, geometry.width, geometry.height)

    def frame_extents(self, window):
        """(left, right, top, bottom) of the window manager's frame around `window`."""
        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"),
                                           Xatom.CARDINAL)
        return tuple(extents.value) if extents else (0, 0, 0, 0)

    def window_title(self, window):
        """The title the window manager shows, as the program set it for the window system."""
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                        self.x.intern_atom("UTF8_STRING"))
        return name.value.decode("utf-8", "replace") if name else None

    def has_input_focus(self, window):
        """Whether the X input focus is on the top-level X window `window` or inside it: where
        the X server sends key presses now, whatever the program's own idea of its active
        window."""
        focus = self.x.get_input_focus().focus
        if isinstance(focus, int):  # None or PointerRoot: no window has the keyboard
            return False
        root = self.x.screen().root.id
        while focus.id not in (window.id, root, X.NONE):
            focus = focus.query_tree().parent
        return focus.id == window.id

    def activate(self, window):
        """Asks the window manager to raise and focus `window`, as a click on it would."""
        event = _client_message(self.x, window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])
        root = self.x.screen().root
        root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.sync()


def _client_message(x, window, type_name, data):
    from Xlib.protocol import event

    return event.ClientMessage(window=window, client_type=x.intern_atom(type_name),
                               data=(32, (data + [0] * 5)[:5]))


# --- input -----------------------------------------------------------------------------------

class Keyboard:
    """Real key presses through XTEST.

    Any character is typed by binding its keysym to a key code of its own that the keyboard
    map leaves free (or gives to a multimedia key), then pressing that key. Each character
    keeps its key code until the program under test is restarted: rebinding a code while the
    program may not have read its earlier presses yet would turn them into the new character,
    which is how `xdotool type` loses and swaps Hangul syllables.
    """

    def __init__(self, x):
        self.x = x
        low, high = x.display.info.min_keycode, x.display.info.max_keycode
        mapping = x.get_keyboard_mapping(low, high - low + 1)
        self.width = len(mapping[0])
        self.free = [low + i for i, syms in enumerate(mapping)
                     if low + i > 8 and all(s == 0 or 0x1008FE00 <= s <= 0x1008FFFF
                                            for s in syms)]
        self.spare = list(self.free)
        self.bound = {}

    def forget(self):
        """Called when no program can have unread presses: every bound code is free again."""
        self.spare = list(self.free)
        self.bound = {}

    @staticmethod
    def keysym(character):
        code = ord(character)
        if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
            return code
        return 0x01000000 + code

    def _code_for(self, character):
        if character not in self.bound:
            if not self.spare:
                raise RuntimeError("out of free key codes for typing")
            code = self.spare.pop(0)
            self.x.change_keyboard_mapping(code, [[self.keysym(character)] * self.width])
            self.bound[character] = code
        return self.bound[character]

    def type(self, text):
        codes = [self._code_for(c) for c in text]
        self.x.sync()
        for code in codes:
            xtest.fake_input(self.x, X.KeyPress, code)
            xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()

    def press(self, combination):
        """Presses a combination such as "Return", "alt+s" or "ctrl+m" (modifiers first)."""
        names = {"ctrl": "Control_L", "alt": "Alt_L", "shift": "Shift_L"}
        codes = []
        for part in combination.split("+"):
            keysym = XK.string_to_keysym(names.get(part.lower(), part))
            code = self.x.keysym_to_keycode(keysym)
            if not keysym or not code:
                raise ValueError(f"no key for {part!r}")
            codes.append(code)
        for code in codes:
            xtest.fake_input(self.x, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()


def click_at(x_display, x, y, count=1, button=1):
    xtest.fake_input(x_display, X.MotionNotify, x=int(x), y=int(y))
    for _ in range(count):
        xtest.fake_input(x_display, X.ButtonPress, button)
        xtest.fake_input(x_display, X.ButtonRelease, button)
    x_display.sync()


# --- accessibles -----------------------------------------------------------------------------

def extents(accessible):
    """(x, y, width, height) on the screen."""
    import pyatspi

    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def relative(accessible, origin):
    """Extents of `accessible` relative to the top-left corner of `origin`."""
    x, y, width, height = extents(accessible)
    ox, oy, _, _ = extents(origin)
    return (x - ox, y - oy, width, height)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def walk(accessible):
    yield accessible
    for child in children(accessible):
        yield from walk(child)


def states(accessible):
    import pyatspi

    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def text_of(accessible):
    """The text of a text box, or the name of anything else (labels, buttons, windows)."""
    with contextlib.suppress(Exception):  # no text interface: a label, a button, a window
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    return accessible.name


def find_all(root, role=None, name=None):
    """The accessibles under `root` (not `root` itself) of that role and name."""
    return [a for child in children(root) for a in walk(child)
            if (role is None or a.getRoleName() == role) and (name is None or a.name == name)]


def find(root, role=None, name=None):
    found = find_all(root, role, name)
    if len(found) != 1:
        raise LookupError(f"{len(found)} accessibles with role {role!r} and name {name!r}")
    return found[0]


def describe(accessible, depth=0):
    """The accessible tree under `accessible`, one line per node, for failure reports."""
    lines = []
    try:
        label = f"[{accessible.getRoleName()}] {accessible.name!r}"
        with contextlib.suppress(Exception):
            label += f" at {extents(accessible)}"
        text = text_of(accessible)
        if text != accessible.name:
            label += f" text={text[:200]!r}"
        shown = sorted(states(accessible) & {"active", "focused", "checked", "showing"})
        label += f" {shown}"
        lines.append("  " * depth + label)
        for child in children(accessible):
            lines.extend(describe(child, depth + 1))
    except Exception as error:  # the program may be gone in the middle of the report
        lines.append("  " * depth + f"(unreadable: {error})")
    return lines



# --- a program on the desktop ----------------------------------------------------------------

class Client:
    """One run of a program in a Desktop: `argv` with the desktop's environment and `env`
    added, its output in the log `log_name`."""

    def __init__(self, desktop, argv, log_name, env=None):
        self.desktop = desktop
        desktop.keyboard.forget()
        os.makedirs(os.path.join(OUT, "logs"), exist_ok=True)
        self.log_path = os.path.join(OUT, "logs", f"{log_name}.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(argv, env=dict(desktop.env, **(env or {})),
                                            stdin=subprocess.DEVNULL, stdout=log,
                                            stderr=subprocess.STDOUT)
        self._application = None

    @property
    def pid(self):
        return self.process.pid

    def application(self):
        if self._application is None:
            def registered():
                for application in self.desktop.applications():
                    if application.get_process_id() == self.pid:
                        return application
                return None

            self._application = wait_until(registered, "the program on the accessibility bus",
                                           30)
        return self._application

    def windows(self):
        """The program's windows on screen, as accessibles."""
        return [w for w in children(self.application()) if "showing" in states(w)]

    def titles(self):
        return sorted(w.name for w in self.windows())

    def window(self, title, role=None, timeout=10.0):
        """Waits for the window titled `title` to be on screen: shown by the program and mapped
        by the window manager, so that it takes clicks and keys."""
        def shown():
            found = [w for w in self.windows()
                     if w.name == title and (role is None or w.getRoleName() == role)]
            return found[0] if len(found) == 1 else None

        window = wait_until(shown, f"the window {title!r}", timeout)
        self.x_window(window)
        return window

    def wait_gone(self, title, timeout=10.0):
        wait_until(lambda: title not in self.titles(), f"the window {title!r} to close",
                   timeout)

    def x_window(self, window):
        """The X window of the accessible top-level `window`: the program's one window of that
        size and title on screen, or among several, the one of that place. (Where the window
        manager placed a window, Qt may learn of its place late; the size and the title are
        known at once.) The title counts even when one window alone has the size: a window just
        shown may not be on the X server yet while an older one of the same size is, such as the
        type window of an earlier run."""
        def matching():
            wanted = extents(window)  # read afresh: a window may still be settling its size
            alike = [w for w in self.desktop.top_level_windows(self.pid)
                     if self.desktop.client_rect(w)[2:] == wanted[2:]
                     and (self.desktop.window_title(w) or "") == window.name]
            if len(alike) > 1:
                alike = [w for w in alike if self.desktop.client_rect(w) == wanted]
            return alike[0] if len(alike) == 1 else None

        try:
            return wait_until(matching, f"the X window of {window.name!r}")
        except WaitTimeout as timeout:
            rects = [self.desktop.client_rect(w) for w in self.desktop.top_level_windows(self.pid)]
            raise WaitTimeout(f"{timeout}: at {extents(window)}; the program's X windows: "
                              f"{rects}") from None

    def on_screen(self, accessible):
        """Where `accessible` is on the screen: its place in its window, from the accessibility
        tree, added to the window's place, from the X server."""
        window = accessible
        while window.parent is not None and window.parent.getRoleName() != "application":
            window = window.parent
        x, y, width, height = relative(accessible, window)
        origin = self.desktop.client_rect(self.x_window(window))
        return (origin[0] + x, origin[1] + y, width, height)

    def exit_code(self, timeout=15.0):
        wait_until(lambda: self.process.poll() is not None, "the program to end", timeout)
        return self.process.returncode

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def stop(self):
        if self.process.poll() is None:
            stop_process(self.process)

    def report(self):
        lines = []
        if self.process.poll() is None:
            with contextlib.suppress(Exception):
                for window in children(self.application()):
                    lines.extend(describe(window))
        else:
            lines.append(f"(the program has ended with exit code {self.process.returncode})")
        return lines


# --- test cases ------------------------------------------------------------------------------

def _reporting(test):
    @functools.wraps(test)
    def run(self, *args, **kwargs):
        try:
            return test(self, *args, **kwargs)
        except BaseException:
            self.report_screen()
            raise

    return run


class DesktopTest(unittest.TestCase):
    """A test case that drives a Client (self.program) in the module's Desktop. A failing test
    prints what was on screen: the accessible tree and the path of a screenshot."""

    desktop = None

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        for name, value in list(vars(cls).items()):
            if name.startswith("test") and callable(value):
                setattr(cls, name, _reporting(value))

    def setUp(self):
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()

    # --- input as a person gives it ------------------------------------------------------

    def click(self, accessible, count=1):
        x, y, width, height = self.program.on_screen(accessible)
        click_at(self.desktop.x, x + width // 2, y + height // 2, count)

    def key(self, combination):
        self.wait_keyboard()
        self.desktop.keyboard.press(combination)

    def type(self, text):
        self.wait_keyboard()
        self.desktop.keyboard.type(text)

    def wait_keyboard(self):
        """Returns once key presses reach the window the program shows as active: a press
        sent while the X input focus is elsewhere (on a window a modal one blocks, on a window
        that has just closed) is lost or goes to the wrong window."""
        def settled():
            active = [w for w in self.program.windows() if "active" in states(w)]
            return len(active) == 1 and self.holds_keyboard(active[0])

        wait_until(settled, "the program's active window to hold the X input focus")

    def holds_keyboard(self, window):
        """Whether `window` is active to the program and has the X input focus."""
        return ("active" in states(window)
                and self.desktop.has_input_focus(self.program.x_window(window)))

    def paste(self, data, box):
        """Puts the bytes `data` on the clipboard as UTF-8 text, presses Ctrl+V and waits for
        the text box `box` to change. The clipboard carries what no key gives: control
        characters, line breaks, even invalid UTF-8. xclip serves it until the program has
        read it."""
        x = self.desktop.x
        clipboard = x.intern_atom("CLIPBOARD")
        before = text_of(box)
        xclip = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t",
                                  "UTF8_STRING"], env=self.desktop.env, stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            xclip.stdin.write(data)
            xclip.stdin.close()
            wait_until(lambda: x.get_selection_owner(clipboard) != X.NONE,
                       "xclip to own the clipboard")
            self.key("ctrl+v")
            wait_until(lambda: text_of(box) != before, "the pasted text")
        finally:
            stop_process(xclip)

    def focus(self, window):
        """Makes `window` the active window with the X input focus, through the window manager,
        and waits for it. A request can lose the race against one the program makes for a
        window it has just shown, so it is repeated until `window` has the keyboard."""
        xwin = self.program.x_window(window)
        asked = []

        def focused():
            if self.holds_keyboard(window):
                return True
            if not asked or time.monotonic() - asked[-1] > 0.5 * TIME_SCALE:
                self.desktop.activate(xwin)
                asked.append(time.monotonic())
            return False

        wait_until(focused, f"{window.name!r} to become active with the X input focus")

    def close_by_title_bar(self, window):
        """Clicks the close button at the right end of the window manager's title bar."""
        xwin = self.program.x_window(window)
        x, y, width, _ = self.desktop.client_rect(xwin)
        _, right, top, _ = self.desktop.frame_extents(xwin)
        self.assertGreater(top, 0, "the window has no title bar")
        click_at(self.desktop.x, x + width + right - 10, y - top + top // 2)
        # The window manager asks the program to close the window; the program reads that
        # request before any input sent from here on.
        self.desktop.window_manager_caught_up()

    # --- what the screen shows ------------------------------------------------------------

    def screenshot(self, name, window):
        """Saves `window` with its frame under the output folder's screenshots/."""
        xwin = self.program.x_window(window)
        x, y, width, height = self.desktop.client_rect(xwin)
        left, right, top, bottom = self.desktop.frame_extents(xwin)
        return self.desktop.screenshot(os.path.join(OUT, "screenshots", name + ".png"),
                                       (x - left, y - top, width + left + right,
                                        height + top + bottom))

    def assertRect(self, actual, expected, what):
        """Positions and sizes agree within one pixel."""
        if any(abs(a - e) > 1 for a, e in zip(actual, expected)):
            self.fail(f"{what}: {tuple(actual)} on screen, {tuple(expected)} expected")

    def report_screen(self):
        print(f"\n--- on screen when {self.id()} failed:", file=sys.stderr)
        if self.program:
            print("\n".join(self.program.report()), file=sys.stderr)
            print(f"program output: {self.program.log_path}", file=sys.stderr)
        with contextlib.suppress(Exception):
            path = self.desktop.screenshot(
                os.path.join(OUT, "failures", self.id().rsplit(".", 1)[-1] + ".png"))
            print(f"screenshot: {path}", file=sys.stderr)


def run_tests():
    """Runs the calling module's tests in one Desktop; exits with unittest's status."""
    desktop = Desktop().start()
    DesktopTest.desktop = desktop
    try:
        # warnings=False keeps the filters set here (unittest would reset them).
        program = unittest.main(module="__main__", exit=False, verbosity=2, warnings=False)
    finally:
        desktop.stop()
    sys.exit(0 if program.result.wasSuccessful() else 1)
