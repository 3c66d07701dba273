#pragma once
// A check box. Each change of Checked runs OnClick once: a change the
// program sets runs it inside the setter (what it throws reaches the
// caller), a user's click runs it inside the application's guard. Setting
// the state it already has runs nothing.
#include "platform/forms/stdctrls/TButtonControl.h"

class TCheckBox final : public TButtonControl {
public:
    explicit TCheckBox(TObject* owner = nullptr);

    void SetChecked(bool checked);

protected:
    QAbstractButton* MakeButton() const override;
    void UserClicked() override { SetChecked(!Checked()); }
};
