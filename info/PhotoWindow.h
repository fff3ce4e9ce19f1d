#pragma once

// The picture window: one photograph, opened from the developer dialog.

#include "shell/toolkit/Forms.h"

namespace info {

class PhotoWindow : public toolkit::FormWindow
{
    Q_OBJECT

public:
    PhotoWindow();

    /// "Form7": the picture window's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("Form7"); }
};

} // namespace info
