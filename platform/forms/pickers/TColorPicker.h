#pragma once
// The drop-down colour picker as a control: a swatch with the colour as
// text, and a drop-down grid of colours. Each change of SelectedColor runs
// OnChange once: the program's change inside the setter, a user's choice
// inside the application's guard.
#include "platform/forms/core/TWinControl.h"
#include "platform/forms/pickers/ColorPickerWidget.h"

class TColorPicker final : public TWinControl {
public:
    explicit TColorPicker(TObject* owner = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor color);
    TColorPickerOptions Options() const { return FOptions; }
    void SetOptions(TColorPickerOptions options);

    ColorPickerWidget& Picker() const;

    TNotifyEvent OnChange;

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;

private:
    // The picker widget's own start.
    TColor FSelectedColor = clWhite;
    TColorPickerOptions FOptions;
};
