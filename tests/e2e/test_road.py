"""The road of the test as a person walks it: a Hangul name typed at the prompt, four pages
answered by clicks, the letter messages, the result and the type windows, a second run, and
the geometry of every window on the way."""

import velkor_e2e as e2e
from desktop import children, extents, find, find_all, relative, states, text_of, wait_until

# Controls of the start window, relative to its client area (below the menu bar).
START_CONTROLS = {
    ("push button", "MBTI 시작!"): (232, 288, 97, 57),
    ("label", "성격테스트"): (160, 104, 247, 55),
    ("image", "화분에 핀 해바라기 그림"): (112, 96, 40, 59),
    ("label", "Ver 1.01.2"): (416, 160, 65, 17),
    ("label", "(Ver 1.버전.컴파일횟수)"): (416, 176, 137, 17),
}

RESULT_CONTROLS = {
    ("image", "열여섯 가지 성격유형 표"): (120, 120, 304, 304),
    ("push button", "결과"): (216, 56, 113, 49),
    ("push button", "처음으로"): (216, 432, 121, 49),
    ("push button", "종료(X)"): (424, 432, 89, 49),
}

LETTER_WIDTHS = {"I": 29, "E": 68, "S": 59, "N": 61, "T": 72, "F": 68, "J": 56, "P": 73}
LETTER_PLACES = [(16, 8), (96, 8), (8, 136), (96, 136)]
# Height of the description box (Text2) where it differs from 137 pixels.
TEXT2_HEIGHTS = {"INTP": 145, "ESFP": 153, "ENTP": 169, "ESTJ": 169, "ESFJ": 169, "ENFJ": 145,
                 "ENTJ": 161}


def type_window_controls(code):
    summary_height, description_top = (49, 88) if code == "ISTP" else (33, 72)
    controls = {("image", f"글자 {letter}"): (x, y, LETTER_WIDTHS[letter], 120)
                for letter, (x, y) in zip(code, LETTER_PLACES)}
    controls.update({
        ("text", "요약"): (216, 24, 321, summary_height),
        ("text", "설명"): (216, description_top, 321, TEXT2_HEIGHTS.get(code, 137)),
        ("text", "일반적인 특성"): (8, 280, 329, 225),
        ("text", "개발해야할점"): (352, 280, 281, 137),
    })
    return controls


class RoadTest(e2e.ProgramTest):
    def assertControls(self, window, origin, controls):
        for (role, name), expected in controls.items():
            self.assertRect(relative(find(window, role, name), origin), expected,
                            f"{name} in {window.name!r}")

    def check_start_window(self, form1):
        client = find(form1, "filler")
        self.assertRect(self.program.on_screen(client), (32, 69, 558, 417),
                        "the start window's client area")
        self.assertControls(form1, client, START_CONTROLS)
        menus = [item.name for item in children(find(form1, "menu bar"))]
        self.assertEqual(menus, ["도움말(H)", "종료(X)"])

    def check_page(self, page):
        self.assertRect(self.program.on_screen(page), (51, 60, 649, 561),
                        f"the client area of {page.name!r}")
        frames = {frame.name: frame for frame in find_all(page, "panel")}
        self.assertEqual(sorted(frames), sorted(f"{k}번" for k in range(1, 11)))
        for k in range(10):
            at = (8 if k < 5 else 328, 96 * (k % 5), 313, 89)
            self.assertRect(relative(frames[f"{k + 1}번"], page), at, f"frame {k + 1}번")
        options = self.options(page)
        for index, option in enumerate(options):
            # An option button reports its clickable part: indicator and statement, centred
            # in the button's height and cut at its width.
            x, y, width, height = relative(option, frames[f"{index // 2 + 1}번"])
            top = 16 if index % 2 == 0 else 56
            self.assertLessEqual(abs(x - 8), 1, f"left of option {index}")
            self.assertLessEqual(abs(2 * y + height - (2 * top + 25)), 2,
                                 f"option {index} is centred in its 25-pixel button")
            self.assertLessEqual(width, 298, f"option {index} is cut at the button's width")
        self.assertRect(relative(find(page, "push button", "Command1"), page),
                        (248, 496, 153, 49), "Command1")

    def check_type_window(self, window, code):
        self.assertEqual(extents(window)[2:], (643, 554))
        self.assertControls(window, window, type_window_controls(code))
        texts = {name: text_of(find(window, "text", name))
                 for name in ("요약", "설명", "일반적인 특성", "개발해야할점")}
        self.assertTrue(texts["요약"].strip() and texts["설명"].strip())
        self.assertTrue(texts["일반적인 특성"].startswith("* 일반적인 특성 *\n"))
        self.assertTrue(texts["개발해야할점"].startswith("* 개발해야할점 *\n"))
        return texts

    def test_whole_road_then_a_second_run(self):
        program = self.launch()
        prompt, box = self.prompt()
        self.assertEqual(program.titles(), ["이름입력"], "the prompt comes before any window")
        self.assertEqual([label.name for label in find_all(prompt, "label")], ["이름을 입력하세요"])
        self.assertEqual(text_of(box), "이름")
        self.assertEqual(sorted(b.name for b in find_all(prompt, "push button")), ["취소", "확인"])
        self.screenshot("name-prompt", prompt)

        form1 = self.enter_name("홍길동")
        self.assertEqual(program.titles(), ["홍길동님의 MBTI검사"])
        self.assertEqual(self.desktop.window_title(program.x_window(form1)),
                         "홍길동님의 MBTI검사", "the title bar shows the caption alone")
        self.check_start_window(form1)
        self.screenshot("start-window", form1)

        # Five of ten pairs on every page: the tie gives E on the first page and the second
        # pole on the others.
        self.click(find(form1, "push button", "MBTI 시작!"))
        page = program.window(self.PAGE_TITLES[0])
        self.assertEqual(program.titles(), [self.PAGE_TITLES[0]], "the start window is gone")
        self.assertEqual(self.checked(page), [False] * 20)
        for ordinal, letter in enumerate("ENFP", 1):
            page = program.window(self.PAGE_TITLES[ordinal - 1])
            self.assertEqual(program.titles(), [self.PAGE_TITLES[ordinal - 1]])
            self.check_page(page)
            self.answer_page(page, 5)
            if ordinal == 1:
                self.screenshot("page-window", page)
            self.click(find(page, "push button", "Command1"))
            box, text = self.message()
            self.assertEqual(text, f"{self.ORDINALS[ordinal - 1]}는 {letter}형입니다.")
            self.assertIn(page.name, program.titles(), "the page stays while its message shows")
            if ordinal == 4:
                self.screenshot("message-box", box)
            self.close_message(box)

        result = program.window("Form6")
        self.assertEqual(program.titles(), ["Form6"])
        self.assertEqual(find(result, "label").name, "당신의 성격은 ENFP형입니다")
        self.assertEqual(extents(result)[2:], (539, 505))
        self.assertControls(result, result, RESULT_CONTROLS)
        self.assertEqual(relative(find(result, "label"), result)[:2], (8, 8))
        self.screenshot("result-window", result)

        self.click(find(result, "push button", "결과"))
        enfp = program.window("ENFP형이란?")
        self.assertIn("Form6", program.titles(), "the result window stays open")
        enfp_texts = self.check_type_window(enfp, "ENFP")
        self.screenshot("type-window", enfp)

        # "처음으로": the name is asked again before the start window shows; the type window
        # stays open.
        self.focus(result)
        self.click(find(result, "push button", "처음으로"))
        self.prompt()
        self.assertEqual(program.titles(), ["ENFP형이란?", "이름입력"])
        form1 = self.enter_name("김영희")
        self.assertEqual(program.titles(), ["ENFP형이란?", "김영희님의 MBTI검사"])

        result = self.run_questionnaire(form1, [4, 5, 6, 5], "INTP")
        self.click(find(result, "push button", "결과"))
        intp = program.window("INTP형이란?")
        intp_texts = self.check_type_window(intp, "INTP")
        self.assertNotEqual(intp_texts, enfp_texts)
        self.assertEqual(program.titles(), ["ENFP형이란?", "Form6", "INTP형이란?"])

        # "종료(X)" ends the program with every window.
        self.focus(result)
        self.click(find(result, "push button", "종료(X)"))
        self.assertEqual(program.exit_code(), 0)

    def test_incomplete_page_is_refused(self):
        program = self.launch()
        self.prompt()
        self.key("Return")  # the default name
        form1 = program.window("이름님의 MBTI검사")
        self.click(find(form1, "push button", "MBTI 시작!"))
        page = program.window(self.PAGE_TITLES[0])

        # Nothing answered, then nine pairs of ten: refused each time, nothing changes.
        for pairs in (0, 9):
            self.answer_page(page, 3, pairs)
            before = self.checked(page)
            self.click(find(page, "push button", "Command1"))
            box, text = self.message()
            self.assertEqual(text, "체크되지 않은 항목이 있습니다.")
            self.close_message(box, "Escape")
            self.assertEqual(program.titles(), [self.PAGE_TITLES[0]])
            self.assertEqual(self.checked(page), before)

        # Changing an answer moves the selection within its pair only.
        options = self.options(page)
        self.click(options[1])
        wait_until(lambda: self.checked(page)[:4] == [False, True, True, False],
                   "the first pair to change sides")
        self.click(options[19])
        wait_until(lambda: "checked" in states(options[19]), "the last pair to be answered")
        self.click(find(page, "push button", "Command1"))
        box, text = self.message()
        self.assertEqual(text, "첫번째는 I형입니다.")
        self.close_message(box)
        page = program.window(self.PAGE_TITLES[1])
        self.assertEqual(program.titles(), [self.PAGE_TITLES[1]])
        self.close_by_title_bar(page)
        self.assertEqual(program.exit_code(), 0)


if __name__ == "__main__":
    e2e.run_tests()
