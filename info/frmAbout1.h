#pragma once

// The developer dialog: the program's title and version, a word from the developers, a button
// that starts the system-information tool and one that shows the picture window.

#include "shell/toolkit/Forms.h"

class frmAbout1 : public FormWindow
{
    Q_OBJECT

public:
    frmAbout1();

protected:
    void load() override;
};
