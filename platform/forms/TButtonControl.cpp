/*
 * Wraps a Qt button that can be checked. Caption and checked state are read from and written to
 * the widget itself, while the control's font and colour are pushed into it, once on construction
 * and again from the change hooks.
 */
#include "platform/forms/TButtonControl.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/WidgetText.h"
#include "platform/graphics/PixelRows.h"

#include <QPalette>

TButtonControl::TButtonControl(TObject* owner, QAbstractButton* button) : TWinControl(owner, button)
{
    button->setCheckable(true);
    // User clicks arrive through Qt's signal; setChecked does not emit clicked, so ShowChecked
    // never ends up in UserClicked.
    QObject::connect(button, &QAbstractButton::clicked, button, Guarded([this] { UserClicked(); }));
    ApplyFont(*button, Font());
    button->setBackgroundRole(QPalette::Window);
    button->setAutoFillBackground(true);
    ShowColor();
}

QAbstractButton& TButtonControl::Button() const
{
    return *static_cast<QAbstractButton*>(Widget());
}

QString TButtonControl::Caption() const
{
    return Button().text();
}

void TButtonControl::SetCaption(const QString& caption)
{
    Button().setText(caption);
}

bool TButtonControl::Checked() const
{
    return Button().isChecked();
}

void TButtonControl::ShowChecked(bool checked)
{
    Button().setChecked(checked);
}

void TButtonControl::FontChanged()
{
    TWinControl::FontChanged();
    ApplyTextColor(Button(), Font().Color());
}

void TButtonControl::ColorChanged()
{
    TWinControl::ColorChanged();
    ShowColor();
}

void TButtonControl::ShowColor()
{
    QAbstractButton& button = Button();
    // Changing a copy of the current palette keeps its other colours.
    QPalette palette = button.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(Color())));
    button.setPalette(palette);
}
