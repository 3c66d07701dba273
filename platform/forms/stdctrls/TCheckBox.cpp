/*
 * Changes the state through one setter, which stores and shows the new state before it calls
 * Click.
 */
#include "platform/forms/stdctrls/TCheckBox.h"

#include <QCheckBox>

TCheckBox::TCheckBox(TObject* owner) : TButtonControl(owner)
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

QAbstractButton* TCheckBox::MakeButton() const
{
    return new TClickOnlyButton<QCheckBox>;
}
