#!/usr/bin/python3
"""Takes the README's screenshots of the built program.

    tools/screenshots.py PROGRAM OUTDIR [--scale N] [--dark]

Runs PROGRAM in a private Xvfb with openbox, goes through one test by the keyboard (the default
name, the help and developer dialogs, the four pages, the result and the type window) and saves
each window with its frame as OUTDIR/<window>.png. --scale sets QT_SCALE_FACTOR; --dark runs the
program under the qt6ct platform theme with its "darker" colour scheme, as a dark desktop would.
Each step waits for the window it expects to become active and for its picture to settle.
Needs xvfb, openbox, xdotool, python3-xlib, python3-pil and, for --dark, qt6ct.
"""

import argparse
import os
import subprocess
import tempfile
import time

import Xlib.error
from PIL import Image
from Xlib import X, Xatom
from Xlib import display as xdisplay

SCREEN = (1600, 1400)
PAGE_TITLES = ["성격유형 검사1 [E(외향) - I(내향)]", "성격유형 검사2 [S(감각) - N(직관)]",
               "성격유형 검사3 [T(사고) - F(감정)]", "성격유형 검사4 [J(판단) - P(인식)]"]


def start_x_server(processes):
    read, write = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
         "-nolisten", "tcp"], pass_fds=[write]))
    os.close(write)
    return ":" + os.read(read, 16).decode().strip()


class Screen:
    def __init__(self, name, env):
        self.x = xdisplay.Display(name)
        self.root = self.x.screen().root
        self.env = env

    def active(self):
        prop = self.root.get_full_property(self.x.intern_atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        if not prop or not prop.value[0]:
            return None
        return self.x.create_resource_object("window", prop.value[0])

    def wait_for_window_manager(self, timeout=20.0):
        deadline = time.monotonic() + timeout
        atom = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        while not self.root.get_full_property(atom, Xatom.WINDOW):
            if time.monotonic() > deadline:
                raise TimeoutError("the window manager did not start")
            time.sleep(0.05)

    def title(self, window):
        try:
            name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                            self.x.intern_atom("UTF8_STRING"))
        except Xlib.error.BadWindow:  # closed since it was active
            return None
        return name.value.decode("utf-8", "replace") if name else None

    def wait_for(self, title, timeout=20.0):
        """The active window once its title is `title`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            window = self.active()
            if window is not None and self.title(window) == title:
                return window
            time.sleep(0.05)
        raise TimeoutError(f"no active window titled {title!r}")

    def grab(self, window):
        geometry = window.get_geometry()
        at = self.root.translate_coords(window, 0, 0)
        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"),
                                           Xatom.CARDINAL)
        left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
        box = (max(0, at.x - left), max(0, at.y - top), min(SCREEN[0], at.x + geometry.width + right),
               min(SCREEN[1], at.y + geometry.height + bottom))
        raw = self.root.get_image(box[0], box[1], box[2] - box[0], box[3] - box[1], X.ZPixmap,
                                  0xFFFFFFFF)
        return Image.frombytes("RGB", (box[2] - box[0], box[3] - box[1]), raw.data, "raw", "BGRX")

    def settled(self, window, timeout=10.0):
        """The window's picture once two grabs a moment apart agree."""
        deadline = time.monotonic() + timeout
        last = self.grab(window)
        while time.monotonic() < deadline:
            time.sleep(0.3)
            now = self.grab(window)
            if now.tobytes() == last.tobytes():
                return now
            last = now
        raise TimeoutError(f"{self.title(window)!r} kept changing")

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "40", *keys], env=self.env, check=True)


def shoot(screen, title, path):
    window = screen.wait_for(title)
    screen.settled(window).convert("RGB").save(path, optimize=True)
    print(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("outdir")
    parser.add_argument("--scale", default="1")
    parser.add_argument("--dark", action="store_true")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)

    processes = []
    with tempfile.TemporaryDirectory(prefix="velkor-shots-") as home:
        try:
            display = start_x_server(processes)
            env = {"PATH": "/usr/sbin:/usr/bin:/sbin:/bin", "HOME": home, "XDG_RUNTIME_DIR": home,
                   "XDG_CONFIG_HOME": os.path.join(home, "config"), "LANG": "C.UTF-8",
                   "DISPLAY": display}
            processes.append(subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL))
            program_env = dict(env, QT_SCALE_FACTOR=args.scale)
            if args.dark:
                os.makedirs(os.path.join(home, "config", "qt6ct"))
                with open(os.path.join(home, "config", "qt6ct", "qt6ct.conf"), "w") as conf:
                    conf.write("[Appearance]\ncustom_palette=true\nstyle=Fusion\n"
                               "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n")
                program_env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
            screen = Screen(display, env)
            screen.wait_for_window_manager()
            processes.append(subprocess.Popen([args.program], env=program_env))
            out = lambda name: os.path.join(args.outdir, name + ".png")

            shoot(screen, "이름입력", out("name-prompt"))
            screen.keys("Return")
            shoot(screen, "이름님의 MBTI검사", out("start-window"))
            screen.keys("ctrl+m")
            shoot(screen, "도움말", out("help-dialog"))
            screen.keys("Escape")
            screen.wait_for("이름님의 MBTI검사")
            screen.keys("ctrl+a")
            shoot(screen, "Velkor1 정보", out("developer-dialog"))
            screen.keys("Escape")
            screen.wait_for("이름님의 MBTI검사")
            screen.keys("space")
            # On every page: the lower statement of the first pair, the upper one of the others
            # (Tab stops once in each pair), then the page's button and its message.
            for ordinal, title in enumerate(PAGE_TITLES):
                screen.wait_for(title)
                screen.keys("space", *["Tab", "space"] * 9)
                if ordinal == 0:
                    shoot(screen, title, out("page-window"))
                screen.keys("Tab", "space")
                shoot(screen, "Velkor1", out(f"message-box-{ordinal + 1}"))
                screen.keys("Return")
            shoot(screen, "Form6", out("result-window"))
            screen.keys("Tab", "space")
            shoot(screen, "ESTJ형이란?", out("type-window"))
        finally:
            for process in reversed(processes):
                process.kill()
                process.wait()


if __name__ == "__main__":
    main()
