#pragma once

// The version history window: one text box with the program's own change history.

#include "shell/toolkit/Forms.h"

class Ver_Up : public FormWindow
{
    Q_OBJECT

public:
    Ver_Up();
};
