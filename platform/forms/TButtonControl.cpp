#include "platform/forms/TButtonControl.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/WidgetText.h"

TButtonControl::TButtonControl(TObject* owner, QAbstractButton* button) : TWinControl(owner, button)
{
    button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, button, Guarded([this] { UserClicked(); }));
    ApplyFont(*button, Font());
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
