// Checks the help, developer and version history texts: their line layout, sizes and encoding.
//
// Counting: the sizes of these texts are counted in characters (code points, not bytes), and each
// CR and each LF of a line break counts as one character. The version history settles the rule:
// its twelve lines hold 209 visible characters, and 209 + 12 x 2 = 233, the size it is given.
// The help text's 565 characters in 20 lines are counted the same way, so its lines hold
// 565 - 20 x 2 = 525 visible characters. Line lengths are counted without the line break.
#include "info/InfoTexts.h"

#include "tests/support/TextChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using textchecks::chars;
using textchecks::convert;
using textchecks::kCrlf;
using textchecks::linesOf;

// Line breaks are CR LF pairs only, there are no tabs, and the text survives code page 949.
void expectPlainCp949(std::string_view text)
{
    EXPECT_EQ(text.find('\t'), std::string_view::npos);
    EXPECT_EQ(textchecks::firstLoneBreak(text), std::nullopt);
    const auto cp949 = convert(text, "CP949", "UTF-8");
    ASSERT_TRUE(cp949.has_value()) << "not representable in code page 949";
    EXPECT_EQ(convert(*cp949, "UTF-8", "CP949"), std::string(text)) << "no round trip";
}

TEST(InfoTexts, HelpTextIsTwentyHandWrappedLines)
{
    const std::string_view text = info::kHelpText;
    EXPECT_EQ(chars(text), 565);
    EXPECT_TRUE(text.ends_with(kCrlf));
    expectPlainCp949(text);

    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 20u);
    // Lines 1, 2, 10, 11, 13 and 14 keep one space before their break; no other line ends in one.
    constexpr std::array<bool, 20> endsWithSpace
        = {true, true,  false, false, false, false, false, false, false, true,
           true, false, true,  true,  false, false, false, false, false, false};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i];
        SCOPED_TRACE(::testing::Message() << "line " << i + 1 << ": \"" << line << '"');
        EXPECT_GE(chars(line), 17);
        EXPECT_LE(chars(line), 42);
        EXPECT_NE(line.find_first_not_of(' '), std::string_view::npos) << "blank line";
        EXPECT_EQ(line.ends_with(' '), endsWithSpace[i]);
        EXPECT_FALSE(line.ends_with("  "));
    }

    // The first group (lines 1 to 11) opens with the full name and names both functions.
    EXPECT_TRUE(lines[0].starts_with("MBTI(Myers-Briggs Type Indicator)"));
    std::string firstGroup;
    for (std::size_t i = 0; i < 11; ++i)
        firstGroup.append(lines[i]);
    EXPECT_NE(firstGroup.find("(Perception)"), std::string::npos);
    EXPECT_NE(firstGroup.find("(Judgement)"), std::string::npos);
}

TEST(InfoTexts, DeveloperRemarkIsOneParagraphOfFourSentences)
{
    const std::string_view text = info::kDeveloperRemark;
    EXPECT_EQ(chars(text), 132);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos);
    EXPECT_EQ(std::ranges::count(text, '.'), 4);
    EXPECT_TRUE(text.ends_with('.'));
    expectPlainCp949(text);
}

TEST(InfoTexts, DeveloperIdentificationIsOneLine)
{
    const std::string_view text = info::kDeveloperIdentification;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos);
    EXPECT_NE(text.find("Velkor1"), std::string_view::npos);
    expectPlainCp949(text);
}

TEST(InfoTexts, VersionHistoryIsTheTwelveRecordedLines)
{
    const std::array<std::string_view, 12> expected = {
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
    };
    const std::string_view text = info::kVersionHistory;
    EXPECT_EQ(chars(text), 233);
    EXPECT_TRUE(text.ends_with(kCrlf));
    expectPlainCp949(text);

    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i + 1);
        EXPECT_EQ(lines[i], expected[i]);
        EXPECT_FALSE(lines[i].starts_with(' ') || lines[i].ends_with(' '));
    }
}

} // namespace
