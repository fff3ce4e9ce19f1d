#pragma once

// The developer dialog: the program's title and version, a word from the developers, a button
// that starts the system-information tool and one that shows the picture window.

#include "shell/toolkit/Forms.h"

namespace info {

class DeveloperDialog : public toolkit::FormWindow
{
    Q_OBJECT

public:
    DeveloperDialog();

    /// "frmAbout1": the developer dialog's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("frmAbout1"); }

protected:
    void load() override;
};

} // namespace info
