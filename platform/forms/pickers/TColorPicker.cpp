/*
 * Keeps the chosen colour and the options in the control and copies them to a ColorPickerWidget
 * once one is made. A choice made in the widget comes back through ColorChosen, while a colour set
 * by the program goes the other way. Both paths store the colour before OnChange runs, so a
 * handler reads the new one.
 */
#include "platform/forms/pickers/TColorPicker.h"

#include "platform/forms/core/TApplication.h"

TColorPicker::TColorPicker(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 105, 21);
    // It looks and opens as a combo box does; its description is the colour.
    SetAccessibleRole(QAccessible::ComboBox);
}

QWidget* TColorPicker::MakeWidget()
{
    auto* picker = new ColorPickerWidget;
    QObject::connect(picker, &ColorPickerWidget::ColorChosen, picker, Guarded([this](TColor color) {
                         FSelectedColor = color;
                         if (OnChange)
                             OnChange(this);
                     }));
    return picker;
}

void TColorPicker::ShowState()
{
    Picker().SetSelectedColor(FSelectedColor);
    Picker().SetOptions(FOptions);
}

ColorPickerWidget& TColorPicker::Picker() const
{
    // The cast relies on MakeWidget making this kind of widget and no other.
    return *static_cast<ColorPickerWidget*>(Widget());
}

void TColorPicker::SetSelectedColor(TColor color)
{
    if (color == FSelectedColor)
        return;
    FSelectedColor = color;
    // The widget shows the program's colour without its signal.
    if (WidgetMade())
        Picker().SetSelectedColor(color);
    if (OnChange)
        OnChange(this);
}

void TColorPicker::SetOptions(TColorPickerOptions options)
{
    FOptions = options;
    if (WidgetMade())
        Picker().SetOptions(options);
}
