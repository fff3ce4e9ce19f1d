#pragma once

// The start window: asks for the name, shows the title and version labels, starts the
// questionnaire, and carries the menu with the help, developer and version dialogs and Exit.

#include "shell/toolkit/Forms.h"

class StartWindow : public toolkit::FormWindow
{
    Q_OBJECT

public:
    StartWindow();

    /// "Form1": the start window's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("Form1"); }

    /// The area below the menu bar that holds the controls (once loaded).
    QWidget *clientArea() const { return m_client; }

protected:
    void load() override;

private:
    void buildControls();

    QWidget *m_client = nullptr;
};
