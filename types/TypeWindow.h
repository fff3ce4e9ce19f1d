#pragma once

// The description window of one personality type: the four letters of its code as pictures and
// four text boxes with the summary, description, general traits and points to develop. One class
// serves the sixteen windows, each named by its code.

#include "shell/toolkit/Forms.h"

#include <string_view>

namespace types {

struct TypeDescription;

class TypeWindow : public toolkit::FormWindow
{
    Q_OBJECT

public:
    explicit TypeWindow(const TypeDescription &description);

    /// The type's code, "ISTJ" to "ENTJ": the window's object name, by which it is loaded and
    /// found.
    static QString windowName(const TypeDescription &description);
};

/// Shows the window of `code` modeless: creates it when it is not open, otherwise brings the open
/// one to the front as it is. Does nothing for a code that is none of the sixteen.
void showTypeWindow(std::string_view code);

} // namespace types
