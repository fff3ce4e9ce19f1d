// Checks the help, developer and version history texts: their line layout, sizes and encoding.
//
// Counting: the sizes of these texts are counted in characters (code points, not bytes), and each
// CR and each LF of a line break counts as one character. The version history settles the rule:
// its twelve lines hold 209 visible characters, and 209 + 12 x 2 = 233, the size it is given.
// The help text's 555 characters in 24 lines are counted the same way, so its lines hold
// 555 - 24 x 2 = 507 visible characters. Line lengths are counted without the line break.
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

// Whether each line fits the help box is measured on the real dialog; here, the text's layout.
TEST(InfoTexts, HelpTextIsThreeSentenceGroupsWrappedByHand)
{
    const std::string_view text = info::kHelpText;
    EXPECT_EQ(chars(text), 555);
    EXPECT_TRUE(text.ends_with(kCrlf));
    expectPlainCp949(text);

    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 24u);
    // Broken between words: no line starts or ends with a space, and none is blank.
    std::vector<std::size_t> groupEnds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = lines[i];
        SCOPED_TRACE(::testing::Message() << "line " << i + 1 << ": \"" << line << '"');
        EXPECT_GE(chars(line), 8);
        EXPECT_LE(chars(line), 34);
        EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' '));
        if (line.ends_with('.'))
            groupEnds.push_back(i + 1);
    }
    // Each of the three sentence groups starts a line of its own and ends a line with its full
    // stop: lines 1 to 13, 14 to 17 and 18 to 24.
    EXPECT_EQ(groupEnds, (std::vector<std::size_t> {13, 17, 24}));
    EXPECT_TRUE(lines[13].starts_with("MBTI는"));
    EXPECT_TRUE(lines[17].starts_with("따라서 MBTI는"));

    // The first group opens with the full name and names both functions.
    EXPECT_TRUE(lines[0].starts_with("MBTI(Myers-Briggs Type Indicator)"));
    std::string firstGroup;
    for (std::size_t i = 0; i < 13; ++i)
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
