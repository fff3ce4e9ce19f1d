#include "engine/TestState.h"

#include <algorithm>

namespace {

// The program's one piece of mutable process-wide state.
std::string g_typeCode;

} // namespace

namespace engine {

const std::string &TestState::TypeCode()
{
    return g_typeCode;
}

void TestState::setFirstLetter(char letter)
{
    g_typeCode.assign(1, letter);
}

void TestState::appendLetter(char letter)
{
    g_typeCode.push_back(letter);
}

void TestState::clear()
{
    g_typeCode.clear();
}

std::string TestState::resultSentence()
{
    return engine::resultSentence(g_typeCode);
}

std::optional<std::string_view> TestState::typeLookup()
{
    // A copy, so that nothing done for the found window can change what was looked up.
    const std::string code = g_typeCode;
    return engine::lookupTypeCode(code);
}

std::optional<std::string_view> lookupTypeCode(std::string_view code)
{
    const auto found = std::find(kTypeCodes.begin(), kTypeCodes.end(), code);
    if (found == kTypeCodes.end())
        return std::nullopt;
    return *found;
}

std::string resultSentence(std::string_view code)
{
    std::string sentence = "당신의 성격은 ";
    sentence += code;
    sentence += "형입니다";
    return sentence;
}

std::string startCaption(std::string_view respondentName)
{
    std::string caption(respondentName);
    caption += kStartCaptionSuffix;
    return caption;
}

} // namespace engine
