/*
 * Changing the checked state from the program also runs Click; setting the same state does
 * nothing.
 */
#include "platform/forms/TCheckBox.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TObject* owner) : TButtonControl(owner, new TClickOnlyButton<QCheckBox>)
{
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool checked)
{
    if (checked == Checked())
        return;
    ShowChecked(checked);
    Click();
}
