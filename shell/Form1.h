#pragma once

// The start window: asks for the name, shows the title and version labels, starts the
// questionnaire, and carries the menu with the help, developer and version dialogs and Exit.

#include "shell/toolkit/Forms.h"

class Form1 : public FormWindow
{
    Q_OBJECT

public:
    Form1();

    /// The area below the menu bar that holds the controls.
    QWidget *clientArea() const { return m_client; }

protected:
    void load() override;

private:
    QWidget *m_client;
};
