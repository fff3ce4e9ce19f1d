#pragma once

// The questionnaire: four scales of ten statement pairs each, in page order.
//
// A scale's twenty statements are addressed by one option index 0..19. Pair k (1..10) holds
// index 2(k-1), the first-pole statement, and index 2(k-1)+1, the second-pole statement; the page
// windows, the answers and the scoring all speak in this one index.

#include <array>
#include <string_view>

namespace engine {

inline constexpr int kScaleCount = 4;
inline constexpr int kPairsPerScale = 10;
inline constexpr int kOptionsPerScale = 2 * kPairsPerScale;

struct Scale
{
    int ordinal; ///< 1..4: the page's place in the test and its letter's place in the code
    std::string_view caption; ///< the page window's caption
    char firstPole; ///< E, S, T or J
    char secondPole; ///< I, N, F or P
    std::array<std::string_view, kOptionsPerScale> statements; ///< by option index
};

/// The scale with the given ordinal, 1..4; throws std::out_of_range for any other.
const Scale &scale(int ordinal);

/// All four scales, in page order.
const std::array<Scale, kScaleCount> &scales();

/// The pair number 1..10 that holds an option index 0..19.
constexpr int pairOf(int optionIndex)
{
    return optionIndex / 2 + 1;
}

/// True when an option index carries a first-pole statement (the even indexes).
constexpr bool isFirstPole(int optionIndex)
{
    return optionIndex % 2 == 0;
}

} // namespace engine
