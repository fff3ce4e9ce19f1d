// The texts of the sixteen type windows and the two layout values that differ between them.
#pragma once

#include <span>
#include <string_view>

namespace types {

// One type's content. Each text is shown verbatim in its box, breaks lines with CR LF and ends
// with CR LF; traits and suggestions begin with their heading line above a line of one space.
struct TypeDescription
{
    std::string_view code; // four capitals, one of E/I, S/N, T/F, J/P each, in that order
    std::string_view summary; // Text1
    std::string_view description; // Text2
    std::string_view traits; // Text3
    std::string_view suggestions; // Text4
    int text1Height; // pixels
    int text2Top; // pixels
    int text2Height; // pixels
};

// Order: ISTJ ISFJ INFJ INTJ ISTP ISFP INFP INTP ESTP ESFP ENFP ENTP ESTJ ESFJ ENFJ ENTJ.
/// All sixteen records in the order above, in storage that lives as long as the program.
std::span<const TypeDescription, 16> typeDescriptions();

/// The record whose code equals code exactly (case-sensitive), or nullptr if there is none.
const TypeDescription *findTypeDescription(std::string_view code);

} // namespace types
