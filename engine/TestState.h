#pragma once

// The test state: the one value that passes from window to window.
//
// `TypeCode` is built one letter per questionnaire page, read by the result window and cleared
// by "처음으로". It belongs to the process, not to any window, so unloading windows never touches
// it. Everything here runs on the user-interface thread only.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The process's test state, the program's one module (Module1 in its design): it holds the type
/// code alone, so it has no instances.
class TestState
{
public:
    TestState() = delete;

    /// The current type code: empty at start, then one capital letter per completed page.
    static const std::string &TypeCode();

    /// Page 1: the code becomes exactly this letter, whatever it held before.
    static void setFirstLetter(char letter);

    /// Pages 2 to 4: the letter is added at the end of the code.
    static void appendLetter(char letter);

    /// "처음으로": the code becomes empty.
    static void clear();

    /// "당신의 성격은 " + TypeCode + "형입니다", the result window's sentence.
    static std::string resultSentence();

    /// The type whose window "결과" opens: the first of the sixteen codes equal to TypeCode,
    /// exactly and case-sensitively, or nothing.
    static std::optional<std::string_view> typeLookup();
};

/// The sixteen type codes in the order the type lookup compares them.
inline constexpr std::array<std::string_view, 16> kTypeCodes {
    "ISTJ", "ISFJ", "INFJ", "INTJ", "ISTP", "ISFP", "INFP", "INTP",
    "ESTP", "ESFP", "ENFP", "ENTP", "ESTJ", "ESFJ", "ENFJ", "ENTJ",
};

/// The first of the sixteen codes equal to `code` (whole text, case-sensitive), or nothing.
std::optional<std::string_view> lookupTypeCode(std::string_view code);

/// The result sentence for a code: "당신의 성격은 " + code + "형입니다".
std::string resultSentence(std::string_view code);

/// What follows the respondent's name in the start window's caption.
inline constexpr std::string_view kStartCaptionSuffix = "님의 MBTI검사";

/// The start window's caption: the name as typed, directly followed by "님의 MBTI검사".
std::string startCaption(std::string_view respondentName);

} // namespace engine
