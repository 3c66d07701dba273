#pragma once
// The settings dialog: a hidden form made at start-up and shown modally from
// the clock window's menu.
#include "platform/forms/TForm.h"

class TF2 : public TForm {
public:
    TF2();
};

extern TF2* F2;
