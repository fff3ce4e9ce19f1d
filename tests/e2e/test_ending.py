"""The ways the program ends, under a window manager: title-bar close of a page, of the start
window while a type window is open, of the name prompt, and End from the menu and from the
result window while type windows are open. Every end is a clean exit with status 0."""

import velkor_e2e as e2e
from desktop import find, states, text_of, wait_until


class EndingTest(e2e.ProgramTest):
    def to_result(self, name, answers, code):
        self.launch()
        return self.run_questionnaire(self.enter_name(name), answers, code)

    def open_type_window(self, result, code):
        self.focus(result)
        self.click(find(result, "push button", "결과"))
        return self.program.window(f"{code}형이란?")

    def start_again(self, result, name):
        self.focus(result)
        self.click(find(result, "push button", "처음으로"))
        return self.enter_name(name)

    def test_title_bar_close_of_a_page_ends_the_program(self):
        self.launch()
        form1 = self.enter_name("이순신")
        self.click(find(form1, "push button", "MBTI 시작!"))
        self.finish_page(1, 7, "E")
        page = self.program.window(self.PAGE_TITLES[1])
        self.close_by_title_bar(page)
        self.assertEqual(self.program.exit_code(), 0)

    def test_closing_the_start_window_leaves_the_type_window(self):
        result = self.to_result("유관순", [6, 6, 6, 6], "ESTJ")
        estj = self.open_type_window(result, "ESTJ")
        form1 = self.start_again(result, "유관순")
        self.assertEqual(self.program.titles(), ["ESTJ형이란?", "유관순님의 MBTI검사"])

        self.close_by_title_bar(form1)
        self.program.wait_gone(form1.name)
        # The program lives on with the type window alone, and it still takes input.
        self.assertEqual(self.program.titles(), ["ESTJ형이란?"])
        self.focus(estj)
        summary = find(estj, "text", "요약")
        self.click(summary)
        wait_until(lambda: "focused" in states(summary), "the summary box to take the keyboard")
        self.type("메모")
        wait_until(lambda: "메모" in text_of(summary), "the typed note")
        self.assertIsNone(self.program.process.poll())

        self.close_by_title_bar(estj)
        self.assertEqual(self.program.exit_code(), 0)

    def test_end_from_the_menu_with_type_windows_open(self):
        result = self.to_result("강감찬", [0, 0, 0, 0], "INFP")
        self.open_type_window(result, "INFP")
        form1 = self.start_again(result, "강감찬")
        self.focus(form1)
        self.click(find(form1, "menu item", "종료(X)"))
        self.assertEqual(self.program.exit_code(), 0)

    def test_alt_x_on_the_result_window_with_type_windows_open(self):
        result = self.to_result("세종", [10, 0, 10, 0], "ENTP")
        self.open_type_window(result, "ENTP")
        self.focus(result)
        self.key("alt+x")
        self.assertEqual(self.program.exit_code(), 0)

    def test_closing_the_name_prompt_is_cancel(self):
        self.launch()
        prompt, _ = self.prompt()
        self.close_by_title_bar(prompt)
        form1 = self.program.window("님의 MBTI검사")
        self.close_by_title_bar(form1)
        self.assertEqual(self.program.exit_code(), 0)


if __name__ == "__main__":
    e2e.run_tests()
