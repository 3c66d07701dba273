#pragma once
// The about box: a hidden borderless form made at start-up and shown
// modally from the clock window's menu.
#include "platform/forms/TForm.h"

class TF3 : public TForm {
public:
    TF3();
};

extern TF3* F3;
