#pragma once
// What a right-click on a control opens at the pointer. The menus implement
// it, so neither the controls nor the forms that open it need to know them.
#include "platform/system/Classes.h"

class TPopupMenuBase : public TObject {
public:
    // Opens at the screen point (X, Y) and returns at once.
    virtual void Popup(int X, int Y) = 0;
};
