"""This program's own steps in the end-to-end tests: how it is started, the name prompt, the
pages, the letter messages and the questionnaire from start window to result. The desktop they
run in, with its input and its reading of the screen, is desktop.py's.

Run with Debian's /usr/bin/python3: the AT-SPI bindings (python3-pyatspi) live there.
"""

import os

import desktop
from desktop import extents, find, find_all, states, text_of, wait_until

PROGRAM = os.environ.get("VELKOR_PROGRAM", "")
# A command to run the program under, such as valgrind (split at spaces).
WRAPPER = os.environ.get("VELKOR_E2E_WRAPPER", "").split()


class Program(desktop.Client):
    """One run of the built program in a Desktop, with accessibility on and the sanitizers'
    settings passed through."""

    def __init__(self, desk, log_name):
        env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        super().__init__(desk, WRAPPER + [PROGRAM], log_name, env)

    def window(self, title, role=None, timeout=10.0):
        """Waits for the window titled `title` to be on screen and to take the keyboard: the
        program activates every window it shows (or brings to the front), and a test that
        activates another window before that happens loses the race to it."""
        window = super().window(title, role, timeout)
        xwin = self.x_window(window)
        wait_until(lambda: "active" in states(window) and self.desktop.has_input_focus(xwin),
                   f"the window {title!r} to take the keyboard", timeout)
        return window


class ProgramTest(desktop.DesktopTest):
    """A test case that runs the built program in the module's Desktop."""

    def setUp(self):
        super().setUp()
        self.assertTrue(PROGRAM and os.access(PROGRAM, os.X_OK),
                        "VELKOR_PROGRAM must name the built program")

    def launch(self):
        self.program = Program(self.desktop, self.id().rsplit(".", 1)[-1])
        return self.program

    # --- the road of one test -------------------------------------------------------------

    PAGE_TITLES = ["성격유형 검사1 [E(외향) - I(내향)]", "성격유형 검사2 [S(감각) - N(직관)]",
                   "성격유형 검사3 [T(사고) - F(감정)]", "성격유형 검사4 [J(판단) - P(인식)]"]
    ORDINALS = ["첫번째", "두번째", "세번째", "네번째"]
    POLES = ["EI", "SN", "TF", "JP"]

    def prompt(self):
        """Waits for the name prompt and returns it with its text box."""
        prompt = self.program.window("이름입력", "dialog")
        box = find(prompt, "text")
        self.focus(prompt)
        wait_until(lambda: "focused" in states(box), "the name box to take the keyboard")
        return prompt, box

    def enter_name(self, name):
        """Answers the name prompt by typing `name` over the default text and pressing Enter;
        returns the start window."""
        _, box = self.prompt()
        self.key("ctrl+a")
        self.key("BackSpace")
        if name:
            self.type(name)
        wait_until(lambda: text_of(box) == name, f"the name box to hold {name[:40]!r}", 30)
        self.key("Return")
        return self.program.window(name + "님의 MBTI검사", timeout=20)

    def message(self):
        """Waits for a message box and returns it with its text."""
        box = self.program.window("Velkor1", "alert")
        shown = [label.name for label in find_all(box, "label") if label.name]
        self.assertEqual(len(shown), 1, f"one text in the message box: {shown}")
        self.assertEqual([b.name for b in find_all(box, "push button")], ["확인"])
        return box, shown[0]

    def close_message(self, box, how="Return"):
        self.focus(box)
        self.key(how)
        wait_until(lambda: not [w for w in self.program.windows() if w.getRoleName() == "alert"],
                   "no message box on screen")

    def options(self, page):
        """The twenty option buttons of a page by index: the upper button of frame k is 2k."""
        frames = {frame.name: frame for frame in find_all(page, "panel")}
        buttons = []
        for k in range(10):
            pair = sorted(find_all(frames[f"{k + 1}번"], "radio button"),
                          key=lambda b: extents(b)[1])
            self.assertEqual(len(pair), 2, f"frame {k + 1}번 holds two option buttons")
            buttons.extend(pair)
        return buttons

    def checked(self, page):
        return ["checked" in states(b) for b in self.options(page)]

    def answer_page(self, page, first_pole, pairs=10):
        """Clicks the first-pole statement of the first `first_pole` pairs and the second-pole
        statement of the rest, for the first `pairs` pairs."""
        options = self.options(page)
        wanted = self.checked(page)
        for k in range(pairs):
            index = 2 * k + (0 if k < first_pole else 1)
            # One click at a time, as a hand clicks: the next one waits for the effect of the
            # last.
            self.click(options[index])
            wait_until(lambda: "checked" in states(options[index]), f"option {index} to be chosen")
            wanted[index], wanted[index ^ 1] = True, False
        self.assertEqual(self.checked(page), wanted)

    def finish_page(self, ordinal, first_pole, letter):
        """Answers page `ordinal` (1..4), presses its button, checks that the message announces
        `letter` and closes it."""
        page = self.program.window(self.PAGE_TITLES[ordinal - 1])
        self.answer_page(page, first_pole)
        self.click(find(page, "push button", "Command1"))
        box, text = self.message()
        self.assertEqual(text, f"{self.ORDINALS[ordinal - 1]}는 {letter}형입니다.")
        self.close_message(box)

    def run_questionnaire(self, form1, answers, code):
        """From the start window through the four pages, answering each with the number of
        first-pole statements in `answers`; the test expects the type `code`. Returns the
        result window."""
        self.click(find(form1, "push button", "MBTI 시작!"))
        for ordinal, (first_pole, letter) in enumerate(zip(answers, code), 1):
            self.finish_page(ordinal, first_pole, letter)
        result = self.program.window("Form6")
        self.assertEqual(find(result, "label").name, f"당신의 성격은 {code}형입니다")
        return result


def run_tests():
    """Runs the calling module's tests in one Desktop; exits with unittest's status."""
    desktop.run_tests()
