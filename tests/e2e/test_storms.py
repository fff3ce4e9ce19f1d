"""Input storms with real input, where the outcome depends on the event loop: bursts of clicks
on buttons whose handlers open message boxes or hand over to the next window, and title-bar
close presses while a handler waits. The program stays up, each window exists at most once,
and the type code comes out as the answers give it. And a window manager restarted under a
message box: the box takes the keyboard back."""

import velkor_e2e as e2e
from desktop import find, states, wait_until


class StormTest(e2e.ProgramTest):
    def assertSingleWindows(self):
        """No title twice on screen, neither in the accessibility tree nor among X windows."""
        titles = self.program.titles()
        self.assertEqual(len(titles), len(set(titles)), f"windows on screen: {titles}")
        x_titles = [self.desktop.window_title(w)
                    for w in self.desktop.top_level_windows(self.program.pid)]
        self.assertEqual(sorted(x_titles), titles)

    def settle(self, page):
        """Returns once every input sent so far has been handled: a click on an option of
        `page`, which the program handles after them, has taken effect."""
        option = self.options(page)[19]
        self.click(option)
        wait_until(lambda: "checked" in states(option), "the program to catch up")

    def test_storms_on_the_road_leave_the_code_intact(self):
        self.launch()
        form1 = self.enter_name("폭풍")

        # "MBTI 시작!" pressed twice quickly: the second press finds the start window gone.
        self.click(find(form1, "push button", "MBTI 시작!"), count=2)
        page = self.program.window(self.PAGE_TITLES[0])
        self.settle(page)
        self.assertEqual(self.program.titles(), [self.PAGE_TITLES[0]])
        self.assertSingleWindows()

        for ordinal, (first_pole, letter) in enumerate(zip([2, 2, 7, 3], "INTP"), 1):
            page = self.program.window(self.PAGE_TITLES[ordinal - 1])
            self.answer_page(page, first_pole)
            button = find(page, "push button", "Command1")
            # A burst on the page's button: the first click opens the letter message; the
            # others, and more on the button and the options while the message is open, find
            # the page blocked.
            self.click(button, count=3)
            box, text = self.message()
            for option in self.options(page)[:4]:
                self.click(option)
            self.click(button, count=2)
            if ordinal == 3:
                # The page's close button while its handler waits for the message.
                self.close_by_title_bar(page)
            self.assertSingleWindows()
            self.assertEqual(text, f"{self.ORDINALS[ordinal - 1]}는 {letter}형입니다.")
            self.close_message(box)
            if ordinal < 4:
                self.settle(self.program.window(self.PAGE_TITLES[ordinal]))
                self.assertEqual(self.program.titles(), [self.PAGE_TITLES[ordinal]])

        result = self.program.window("Form6")
        self.assertEqual(find(result, "label").name, "당신의 성격은 INTP형입니다")

        # "결과" double-clicked, twice: one type window.
        for _ in range(2):
            self.focus(result)
            self.click(find(result, "push button", "결과"), count=2)
            intp = self.program.window("INTP형이란?")
            self.assertSingleWindows()
        self.close_by_title_bar(intp)
        self.program.wait_gone("INTP형이란?")
        self.focus(result)
        self.click(find(result, "push button", "결과"), count=2)
        intp = self.program.window("INTP형이란?")

        # "처음으로" double-clicked: one name prompt. The type window's close button does
        # nothing while the prompt is open.
        self.focus(result)
        self.click(find(result, "push button", "처음으로"), count=2)
        prompt, _ = self.prompt()
        self.close_by_title_bar(intp)
        self.assertSingleWindows()
        form1 = self.enter_name("다시")
        self.assertEqual(self.program.titles(), ["INTP형이란?", "다시님의 MBTI검사"])
        self.assertSingleWindows()

        # A second run gives the second run's code.
        result = self.run_questionnaire(form1, [9, 9, 9, 9], "ESTJ")
        self.focus(result)
        self.click(find(result, "push button", "종료(X)"), count=2)
        self.assertEqual(self.program.exit_code(), 0)

    def test_window_manager_replaced_under_a_message_box(self):
        """A new window manager that replaces the running one leaves the keyboard focus on no
        window; the message box asks for it again, so Enter still answers it."""
        self.launch()
        form1 = self.enter_name("재시작")
        self.click(find(form1, "push button", "MBTI 시작!"))
        page = self.program.window(self.PAGE_TITLES[0])
        self.click(find(page, "push button", "Command1"))
        box, text = self.message()
        self.assertEqual(text, "체크되지 않은 항목이 있습니다.")

        self.desktop.replace_window_manager()
        wait_until(lambda: self.holds_keyboard(box), "the message box to take the keyboard back")
        self.key("Return")
        wait_until(lambda: not [w for w in self.program.windows() if w.getRoleName() == "alert"],
                   "no message box on screen")
        self.assertEqual(self.program.titles(), [self.PAGE_TITLES[0]])
        self.close_by_title_bar(page)
        self.assertEqual(self.program.exit_code(), 0)


if __name__ == "__main__":
    e2e.run_tests()
