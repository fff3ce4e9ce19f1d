#pragma once

// Scoring of one questionnaire page: the procedure behind each page's button.
//
// It takes the twenty option states of a page and the scale's ordinal, so it runs without any
// window. The page supplies the states and carries out the two effects that need windows (showing
// a message, moving on); the order of effects is fixed: message first, then the type code, then
// the change of windows.

#include "engine/Questionnaire.h"

#include <array>
#include <string_view>

namespace engine {

/// Selected state of each option button of a page, by option index.
using OptionStates = std::array<bool, kOptionsPerScale>;

inline constexpr std::string_view kIncompleteMessage = "체크되지 않은 항목이 있습니다.";

struct PageOutcome
{
    bool complete = false;
    char letter = 0; ///< the scale's decided letter; 0 when incomplete
    std::string_view message; ///< the message shown for this outcome
};

/// What a page window does for the scoring procedure.
class PageActions
{
public:
    virtual ~PageActions() = default;
    /// Shows a message box and returns when it has been closed.
    virtual void showMessage(std::string_view message) = 0;
    /// Unloads the page and shows the next window.
    virtual void moveOn() = 0;
};

/// The outcome of a page of scale `ordinal` (1..4) without any effect: incomplete when fewer than
/// ten options are selected; otherwise the letter decided by the first-pole count, with E winning
/// a 5-5 tie on scale 1 and N, F and P winning ties on the others.
PageOutcome scorePage(int ordinal, const OptionStates &states);

/// The page button's whole procedure: shows the outcome's message; on a complete page then records
/// the letter in the test state (page 1 sets the code, pages 2-4 append) and moves on.
PageOutcome pressPageButton(int ordinal, const OptionStates &states, PageActions &actions);

} // namespace engine
