#pragma once
// A radio button. The radio buttons that share a parent form a group:
// checking one unchecks the others, and the program may also leave none
// checked. A button that goes from unchecked to checked runs OnClick once
// (inside the setter when the program sets it, inside the application's
// guard when the user clicks it); unchecking runs nothing, and a click on
// the checked button changes nothing.
#include "platform/forms/stdctrls/TButtonControl.h"

class TRadioButton final : public TButtonControl {
public:
    explicit TRadioButton(TObject* owner = nullptr);

    void SetChecked(bool checked);

protected:
    QAbstractButton* MakeButton() const override;
    void UserClicked() override { SetChecked(true); }

private:
    // Unchecks the other radio buttons of the parent.
    void TurnSiblingsOff();
};
