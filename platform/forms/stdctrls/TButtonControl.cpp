/*
 * Holds the caption and checked state for a Qt button that the derived class makes. A click only
 * calls UserClicked; the derived class settles the new state and hands it to ShowChecked. Setters
 * store their value first and touch the widget only if it is made, and ShowState copies the whole
 * state to it.
 */
#include "platform/forms/stdctrls/TButtonControl.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/WidgetText.h"
#include "platform/graphics/PixelRows.h"

#include <QPalette>

QWidget* TButtonControl::MakeWidget()
{
    QAbstractButton* button = MakeButton();
    // Qt ignores setChecked on a button that is not checkable.
    button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, button, Guarded([this] { UserClicked(); }));
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    return button;
}

void TButtonControl::ShowState()
{
    QAbstractButton& button = Button();
    ApplyTextColor(button, Font().Color());
    ShowColor();
    button.setText(FCaption);
    button.setChecked(FChecked);
}

QAbstractButton& TButtonControl::Button() const
{
    return *static_cast<QAbstractButton*>(Widget());
}

void TButtonControl::SetCaption(const QString& caption)
{
    FCaption = caption;
    if (WidgetMade())
        Button().setText(caption);
}

void TButtonControl::ShowChecked(bool checked)
{
    FChecked = checked;
    if (WidgetMade())
        Button().setChecked(checked);
}

void TButtonControl::FontChanged()
{
    TWinControl::FontChanged();
    if (WidgetMade())
        ApplyTextColor(Button(), Font().Color());
}

void TButtonControl::ColorChanged()
{
    TWinControl::ColorChanged();
    if (WidgetMade())
        ShowColor();
}

void TButtonControl::ShowColor()
{
    QAbstractButton& button = Button();
    // Only the Window role changes, in a copy of the current palette, so the other roles keep
    // their colours.
    QPalette palette = button.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(Color())));
    button.setPalette(palette);
}
