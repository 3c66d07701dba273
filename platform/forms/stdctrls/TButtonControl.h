#pragma once
// The base of check boxes and radio buttons: a caption and a checked state
// that the control keeps itself. The widget never changes its own state on
// a click; it reports the click, and the control decides through the same
// routine that the program's setter uses, so a handler runs once for one
// change, at once for the program's change and inside the application's
// guard for the user's.
#include "platform/forms/core/TWinControl.h"

#include <QAbstractButton>
#include <QString>

class TButtonControl : public TWinControl {
public:
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    bool Checked() const { return FChecked; }

protected:
    explicit TButtonControl(TObject* owner) : TWinControl(owner) { }

    // Stores a state and shows it on the widget; runs nothing.
    void ShowChecked(bool checked);
    // The user clicked the widget or pressed its key.
    virtual void UserClicked() = 0;
    // The Qt button of the kind, whose click leaves its state alone.
    virtual QAbstractButton* MakeButton() const = 0;

    QWidget* MakeWidget() override;
    void ShowState() override;
    void FontChanged() override;
    void ColorChanged() override;

private:
    QAbstractButton& Button() const;
    // The widget is opaque in the control's colour, as the platform's
    // buttons are: a group box's line under a radio button stays hidden.
    void ShowColor();

    QString FCaption;
    bool FChecked = false;
};

// A Qt button whose click leaves its checked state alone.
template <class QtButton>
class TClickOnlyButton final : public QtButton {
public:
    TClickOnlyButton() { this->setAutoExclusive(false); }

protected:
    void nextCheckState() override { }
};
