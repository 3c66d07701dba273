/*
 * Keeps radio buttons under one parent exclusive: switching one on through SetChecked switches its
 * siblings off, then calls Click.
 */
#include "platform/forms/TRadioButton.h"

#include <QRadioButton>

TRadioButton::TRadioButton(TObject* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == Checked())
        return;
    ShowChecked(checked);
    if (!checked)
        return;
    TurnSiblingsOff();
    Click();
}

void TRadioButton::TurnSiblingsOff()
{
    const auto* parent = dynamic_cast<const TWinControl*>(Parent());
    if (!parent)
        return;
    // This cannot recurse further: SetChecked(false) returns before it reaches TurnSiblingsOff or
    // Click.
    for (TWinControl* sibling : parent->WinControls())
        if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
            radio->SetChecked(false);
}

QAbstractButton* TRadioButton::MakeButton() const
{
    return new TClickOnlyButton<QRadioButton>;
}
