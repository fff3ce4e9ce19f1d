"""Hostile names at the name prompt, typed with real key presses or pasted from the clipboard.
Whatever arrives in the box, the start window's caption is that text followed by
"님의 MBTI검사", in the accessibility tree and in the title the window manager is given, and
the program goes on and ends cleanly."""

import velkor_e2e as e2e
from desktop import find, text_of, wait_until

SUFFIX = "님의 MBTI검사"


def name_case(typed=None, pasted=None, arrives=None):
    """A test that types `typed` or pastes the bytes `pasted` at the prompt; `arrives` is the
    text the box then holds, where it differs from what was typed."""

    def test(self):
        self.launch()
        _, box = self.prompt()
        self.key("ctrl+a")
        self.key("BackSpace")
        wait_until(lambda: text_of(box) == "", "the name box to be empty")
        if pasted is not None:
            self.paste(pasted, box)
            expected = arrives if arrives is not None else pasted.decode("utf-8")
        else:
            self.type(typed)
            expected = arrives if arrives is not None else typed
        wait_until(lambda: text_of(box) == expected, "the name box to hold the name", 60)
        self.key("Return")

        form1 = self.program.window(expected + SUFFIX, timeout=30)
        self.assertEqual(self.desktop.window_title(self.program.x_window(form1)),
                         expected + SUFFIX)
        self.click(find(form1, "push button", "MBTI 시작!"))
        page = self.program.window(self.PAGE_TITLES[0])
        self.close_by_title_bar(page)
        self.assertEqual(self.program.exit_code(), 0)

    return test


class HostileNameTest(e2e.ProgramTest):
    test_empty_name = name_case(typed="")
    test_ten_thousand_characters = name_case(typed="가나다라마바사아자차" * 1000)
    test_control_characters_and_line_breaks = name_case(
        pasted="탭\t종\x07벨\r\n줄\n바꿈\x1b끝\x7f".encode())
    test_right_to_left_text = name_case(typed="שלום 홍길동 مرحبا")
    test_characters_outside_the_basic_plane = name_case(typed="😀👍🏽𝄞𠜎🀄")
    test_placeholders_and_ampersands = name_case(typed="%1 & %2 &&X <b>굵게</b>")
    # Neither input path carries a lone surrogate: the keyboard drops the key, and the
    # clipboard's UTF-8 cannot encode one, so its three bytes arrive as three replacement
    # characters. (The in-process robustness test puts one into the box directly.)
    test_lone_surrogate_typed = name_case(typed="가\ud800나", arrives="가나")
    test_lone_surrogate_pasted = name_case(pasted=b"x\xed\xa0\x80y", arrives="x\ufffd\ufffd\ufffdy")


if __name__ == "__main__":
    e2e.run_tests()
