#pragma once

// The result window: the sentence with the type code, the chart of the sixteen types, and the
// buttons that open the type's description, start a new run, or end the program.

#include "shell/toolkit/Forms.h"

class QLabel;

class ResultWindow : public toolkit::FormWindow
{
    Q_OBJECT

public:
    ResultWindow();

    /// "Form6": the result window's object name, by which it is loaded and found.
    static QString windowName() { return QStringLiteral("Form6"); }

protected:
    void load() override;

private:
    QLabel *m_label1;
};
