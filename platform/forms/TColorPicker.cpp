/*
 * Wraps the colour picker widget and reports each new colour through OnChange. A user's choice
 * arrives by the widget's signal, a program's by SetSelectedColor, which calls OnChange itself.
 */
#include "platform/forms/TColorPicker.h"

#include "platform/forms/TApplication.h"

TColorPicker::TColorPicker(TObject* owner) : TWinControl(owner, new ColorPickerWidget)
{
    SetBounds(0, 0, 105, 21);
    QObject::connect(&Picker(), &ColorPickerWidget::ColorChosen, Guarded([this] {
                         if (OnChange)
                             OnChange(this);
                     }));
}

ColorPickerWidget& TColorPicker::Picker() const
{
    return *static_cast<ColorPickerWidget*>(Widget());
}

TColor TColorPicker::SelectedColor() const
{
    return Picker().SelectedColor();
}

void TColorPicker::SetSelectedColor(TColor color)
{
    // Setting the colour already shown stays silent, so a handler that writes the same colour back
    // does not recurse.
    if (color == Picker().SelectedColor())
        return;
    // The widget shows the program's colour without its signal.
    Picker().SetSelectedColor(color);
    if (OnChange)
        OnChange(this);
}

TColorPickerOptions TColorPicker::Options() const
{
    return Picker().Options();
}

void TColorPicker::SetOptions(TColorPickerOptions options)
{
    Picker().SetOptions(options);
}
