#pragma once

// The help dialog: what MBTI is, with a button that starts the system-information tool.

#include "shell/toolkit/Forms.h"

namespace info {

class HelpDialog : public toolkit::FormWindow
{
    Q_OBJECT

public:
    HelpDialog();

    /// "frmAbout": the help dialog's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("frmAbout"); }

protected:
    void load() override;
};

} // namespace info
