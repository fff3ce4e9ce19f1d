#pragma once

// The version history window: one text box with the program's own change history.

#include "shell/toolkit/Forms.h"

namespace info {

class VersionHistoryWindow : public toolkit::FormWindow
{
    Q_OBJECT

public:
    VersionHistoryWindow();

    /// "Ver_Up": the version history window's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("Ver_Up"); }
};

} // namespace info
