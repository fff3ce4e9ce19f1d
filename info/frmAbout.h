#pragma once

// The help dialog: what MBTI is, with a button that starts the system-information tool.

#include "shell/toolkit/Forms.h"

class frmAbout : public FormWindow
{
    Q_OBJECT

public:
    frmAbout();

protected:
    void load() override;
};
