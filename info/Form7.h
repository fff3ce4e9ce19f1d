#pragma once

// The picture window: one photograph, opened from the developer dialog.

#include "shell/toolkit/Forms.h"

class Form7 : public FormWindow
{
    Q_OBJECT

public:
    Form7();
};
