/*
 * Gives a new panel its starting bounds, 185 by 41 at the origin.
 */
#include "platform/forms/stdctrls/TPanel.h"

TPanel::TPanel(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 185, 41);
}
