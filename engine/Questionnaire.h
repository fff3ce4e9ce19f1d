#pragma once

// The questionnaire: four scales of ten statement pairs each, in page order.
//
// Each scale holds its ten pairs as they stand on the page: the statement that counts for the first
// pole (E, S, T, J), then the one for the second (I, N, F, P). The page windows, the answers and
// the scoring address a statement by one option index 0..19: pair k (1..10) has index 2(k-1) for
// its first-pole statement and 2(k-1)+1 for its second-pole statement.

#include <array>
#include <string_view>

namespace engine {

inline constexpr int kScaleCount = 4;
inline constexpr int kPairsPerScale = 10;
inline constexpr int kOptionsPerScale = 2 * kPairsPerScale;

/// One pair of statements of a scale.
struct StatementPair
{
    std::string_view firstPole; ///< the statement that counts for E, S, T or J
    std::string_view secondPole; ///< the statement that counts for I, N, F or P
};

struct Scale
{
    int ordinal; ///< 1..4: the page's place in the test and its letter's place in the code
    std::string_view caption; ///< the page window's caption
    char firstPole; ///< E, S, T or J
    char secondPole; ///< I, N, F or P
    std::array<StatementPair, kPairsPerScale> pairs; ///< pair 1 to pair 10

    /// The statement at option index 0..19 (even: the pair's first-pole statement, odd: its
    /// second-pole statement).
    constexpr std::string_view statement(int optionIndex) const
    {
        const StatementPair &pair = pairs[static_cast<std::size_t>(optionIndex / 2)];
        return optionIndex % 2 == 0 ? pair.firstPole : pair.secondPole;
    }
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
