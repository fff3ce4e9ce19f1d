#include "engine/PageScoring.h"

#include "engine/TestState.h"

namespace engine {

namespace {

// The eight announcements, by scale and pole.
constexpr std::array<std::array<std::string_view, 2>, kScaleCount> kLetterMessages {{
    {"첫번째는 E형입니다.", "첫번째는 I형입니다."},
    {"두번째는 S형입니다.", "두번째는 N형입니다."},
    {"세번째는 T형입니다.", "세번째는 F형입니다."},
    {"네번째는 J형입니다.", "네번째는 P형입니다."},
}};

} // namespace

PageOutcome scorePage(int ordinal, const OptionStates &states)
{
    const Scale &sc = scale(ordinal);

    int selected = 0;
    for (bool state : states)
        selected += state ? 1 : 0;
    if (selected < kPairsPerScale)
        return {false, 0, kIncompleteMessage};

    // Only the first-pole statement of each pair is read: a pair counts for the second pole
    // because its first-pole statement is not selected.
    int firstPole = 0;
    int secondPole = 0;
    for (int pair = 1; pair <= kPairsPerScale; ++pair) {
        if (states[static_cast<std::size_t>(2 * (pair - 1))])
            ++firstPole;
        else
            ++secondPole;
    }

    // The first scale leans the other way on a tie: E needs five pairs, S, T and J need six.
    const bool first = ordinal == 1 ? !(secondPole > firstPole) : firstPole > secondPole;
    const auto &messages = kLetterMessages[static_cast<std::size_t>(ordinal - 1)];
    return first ? PageOutcome {true, sc.firstPole, messages[0]}
                 : PageOutcome {true, sc.secondPole, messages[1]};
}

PageOutcome pressPageButton(int ordinal, const OptionStates &states, PageActions &actions)
{
    const PageOutcome outcome = scorePage(ordinal, states);
    actions.showMessage(outcome.message);
    if (!outcome.complete)
        return outcome;

    if (ordinal == 1)
        TestState::setFirstLetter(outcome.letter);
    else
        TestState::appendLetter(outcome.letter);
    actions.moveOn();
    return outcome;
}

} // namespace engine
