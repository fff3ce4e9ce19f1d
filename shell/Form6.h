#pragma once

// The result window: the sentence with the type code, the chart of the sixteen types, and the
// buttons that open the type's description, start a new run, or end the program.

#include "shell/toolkit/Forms.h"

class QLabel;
class QPushButton;

class Form6 : public FormWindow
{
    Q_OBJECT

public:
    Form6();

protected:
    void load() override;

private:
    QLabel *m_label1;
};
