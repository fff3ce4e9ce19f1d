"""The start window's menu: the help dialog, the developer dialog with its picture window and
the version history, each opened by the menu, by its shortcut and by access keys, and closed
with Esc, Enter, the OK button or the title bar."""

import velkor_e2e as e2e
from desktop import children, find, find_all, relative, states, text_of, wait_until

HELP_CONTROLS = {
    ("push button", "확인"): (275, 224, 106, 23),
    ("image", "나무 그림"): (16, 16, 18, 18),
    ("push button", "시스템 정보(S)..."): (275, 253, 106, 23),
    ("label", "빈 안내문"): (25, 223, 234, 55),
    ("label", "MBTI란?"): (70, 16, 259, 32),
    ("text", "MBTI 설명"): (64, 56, 281, 97),
}
# The separator: a grey line of one pixel above a white one of two.
HELP_LINES = [(16, 216, 372, 1), (16, 216, 371, 2)]

DEVELOPER_CONTROLS = {
    ("push button", "확인"): (267, 176, 106, 23),
    ("push button", "시스템 정보(S)..."): (267, 205, 106, 23),
    ("label", "Velkor1 개발자"): (17, 175, 234, 55),
    ("label", "Velkor1"): (70, 16, 259, 32),
    ("label", "버전 1.0.0"): (70, 52, 259, 15),
    ("push button", "마지막   표정"): (8, 16, 49, 57),
}
DEVELOPER_LINES = [(6, 163, 372, 1), (7, 164, 371, 2)]

VERSION_HISTORY = [
    "ver 1.00",
    "성격유형 16가지 추가",
    "초기화면에서 MBTI에 대한 간략한 설명",
    "개발자 소감화면추가..",
    "마지막 결과화면에서 처음으로 기능추가",
    "",
    "ver 1.01",
    "결과화면에 종료버튼추가",
    "초기화면에서 버튼들을 메뉴로 바꿈",
    "Version 업그레이드단계별 설명화면 기입시작",
    "체크했는지 확인하는 for문에 오류수정",
    "(for문에서 맨처음꺼부터 체크갯수를 세지 않아서 맨처음꺼에 체크했을시 에러났던문제 해결)",
    "",
]

NO_SYSTEM_INFORMATION = "지금은 시스템 정보를 사용할 수 없습니다."


class DialogsTest(e2e.ProgramTest):
    def setUp(self):
        super().setUp()
        self.launch()
        self.form1 = self.enter_name("박지성")

    def from_menu(self, item):
        """Opens the help menu with a click and clicks `item` in it."""
        self.focus(self.form1)
        self.click(find(self.form1, "menu item", "도움말(H)"))
        entry = find(self.form1, "menu item", item)
        wait_until(lambda: "showing" in states(entry), "the help menu to open")
        self.click(entry)

    def end_with_alt_x(self):
        """Back at the start window alone, Alt+X ends the program cleanly (and under the
        sanitizers, the leak check runs at that exit)."""
        self.assertEqual(self.program.titles(), ["박지성님의 MBTI검사"])
        self.focus(self.form1)
        self.key("alt+x")
        self.assertEqual(self.program.exit_code(), 0)

    def assertLayout(self, window, client_at, size, controls, lines=()):
        where = self.program.on_screen(window)
        if client_at:
            self.assertRect(where[:2], client_at, f"the place of {window.name!r}")
        self.assertRect(where[2:], size, f"the client size of {window.name!r}")
        for (role, name), expected in controls.items():
            self.assertRect(relative(find(window, role, name), window), expected,
                            f"{name} in {window.name!r}")
        if lines:
            shown = sorted(relative(c, window) for c in children(window)
                           if c.getRoleName() == "filler")
            self.assertEqual(len(shown), len(lines))
            for actual, expected in zip(shown, sorted(lines)):
                self.assertRect(actual, expected, "the separator")

    def assertBlocksStartWindow(self, dialog):
        """The start window takes no clicks while `dialog` is open: a click on "MBTI 시작!"
        starts nothing, as Alt+S after it shows (its message comes after the click)."""
        self.click(find(self.form1, "push button", "MBTI 시작!"))
        self.focus(dialog)
        self.key("alt+s")
        box, text = self.message()
        self.assertEqual(text, NO_SYSTEM_INFORMATION)
        self.assertEqual(self.program.titles(), sorted([self.form1.name, dialog.name, "Velkor1"]))
        self.close_message(box)
        self.assertIn(dialog.name, self.program.titles(), "the dialog stays after the message")

    def test_help_dialog(self):
        self.from_menu("MBTI란?(M)")
        dialog = self.program.window("도움말")
        self.assertEqual(find(dialog, "label", "MBTI란?").name, "MBTI란?")
        self.assertLayout(dialog, (328, 221), (411, 302), HELP_CONTROLS, HELP_LINES)
        help_text = text_of(find(dialog, "text", "MBTI 설명"))
        self.assertEqual(len(help_text), 531, "555 characters stored, CR LF shown as one break")
        self.assertEqual(help_text.count("\n"), 24)
        self.assertTrue(help_text.endswith("\n"))
        self.assertIn("focused", states(find(dialog, "push button", "확인")))
        self.screenshot("help-dialog", dialog)
        self.assertBlocksStartWindow(dialog)
        self.key("Escape")
        self.program.wait_gone("도움말")

        # Ctrl+M; text typed into the help text is gone at the next opening, and Enter in the
        # text box presses OK.
        self.focus(self.form1)
        self.key("ctrl+m")
        dialog = self.program.window("도움말")
        box = find(dialog, "text", "MBTI 설명")
        self.click(box)
        wait_until(lambda: "focused" in states(box), "the help text to take the keyboard")
        self.type("덧붙임")
        wait_until(lambda: "덧붙임" in text_of(box), "the typed text")
        self.key("Return")
        self.program.wait_gone("도움말")

        # Alt+H, then M: the access keys of the menu.
        self.focus(self.form1)
        self.key("alt+h")
        entry = find(self.form1, "menu item", "MBTI란?(M)")
        wait_until(lambda: "showing" in states(entry), "the help menu to open")
        self.key("m")
        dialog = self.program.window("도움말")
        self.assertEqual(text_of(find(dialog, "text", "MBTI 설명")), help_text)
        self.click(find(dialog, "push button", "확인"))
        self.program.wait_gone("도움말")
        self.end_with_alt_x()

    def test_developer_dialog_and_picture_window(self):
        self.focus(self.form1)
        self.key("ctrl+a")
        dialog = self.program.window("Velkor1 정보")
        self.assertLayout(dialog, (156, 129), (392, 258), DEVELOPER_CONTROLS, DEVELOPER_LINES)
        remark = [label for label in find_all(dialog, "label")
                  if relative(label, dialog)[:2] == (70, 75)]
        self.assertEqual(len(remark), 1, "the developer's remark")
        self.assertRect(relative(remark[0], dialog), (70, 75, 259, 78), "the remark")
        self.assertGreater(len(remark[0].name), 100)
        self.screenshot("developer-dialog", dialog)
        self.assertBlocksStartWindow(dialog)

        # The picture window opens modal over the dialog.
        self.click(find(dialog, "push button", "마지막   표정"))
        picture = self.program.window("Form7")
        self.assertLayout(picture, None, (579, 604),
                          {("image", "카메라를 바라보는 너구리 사진"): (0, 0, 579, 604)})
        self.screenshot("picture-window", picture)
        # Esc is the dialog's key, not the picture window's: the dialog stays while the
        # picture window is open, and closing that one by its title bar returns to it.
        self.focus(picture)
        self.key("Escape")
        self.close_by_title_bar(picture)
        self.program.wait_gone("Form7")
        self.assertEqual(self.program.titles(), ["Velkor1 정보", "박지성님의 MBTI검사"])
        self.focus(dialog)
        self.assertIn("focused", states(find(dialog, "push button", "마지막   표정")))
        self.key("Escape")
        self.program.wait_gone("Velkor1 정보")

        # The menu opens it afresh, with the focus on OK: Enter closes it.
        self.from_menu("개발자(A)")
        dialog = self.program.window("Velkor1 정보")
        self.assertEqual(find(dialog, "label", "버전 1.0.0").name, "버전 1.0.0")
        self.assertIn("focused", states(find(dialog, "push button", "확인")))
        self.key("Return")
        self.program.wait_gone("Velkor1 정보")
        self.end_with_alt_x()

    def test_version_history(self):
        self.focus(self.form1)
        self.key("ctrl+v")
        window = self.program.window("Version Upgrade")
        self.assertLayout(window, None, (553, 418), {("text", "버전 기록"): (0, 0, 553, 417)})
        box = find(window, "text", "버전 기록")
        self.assertEqual(text_of(box).split("\n"), VERSION_HISTORY)
        self.screenshot("version-window", window)
        self.focus(window)
        self.type("바뀐 글")
        wait_until(lambda: "바뀐 글" in text_of(box), "the typed text")
        self.close_by_title_bar(window)
        self.program.wait_gone("Version Upgrade")
        self.assertEqual(self.program.titles(), ["박지성님의 MBTI검사"])

        self.from_menu("버전업단계")
        window = self.program.window("Version Upgrade")
        self.assertEqual(text_of(find(window, "text", "버전 기록")).split("\n"), VERSION_HISTORY)
        self.close_by_title_bar(window)
        self.program.wait_gone("Version Upgrade")
        self.end_with_alt_x()


if __name__ == "__main__":
    e2e.run_tests()
