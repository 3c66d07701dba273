/*
 * Keeps the text and the read-only state of a one-line edit, whether or not its widget is made.
 * Typing comes back through textChanged; SetText stores the text and shows it through ShowText,
 * which ShowState uses as well.
 */
#include "platform/forms/stdctrls/TEdit.h"

#include "platform/forms/core/WidgetText.h"

#include <QLineEdit>

TEdit::TEdit(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 121, 21);
}

QWidget* TEdit::MakeWidget()
{
    auto* edit = new QLineEdit;
    // The signal also comes when ShowText puts in a different text, so FText follows what the
    // widget holds.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) { FText = text; });
    return edit;
}

void TEdit::ShowState()
{
    ApplyTextColor(LineEdit(), Font().Color());
    LineEdit().setReadOnly(FReadOnly);
    ShowText();
}

QLineEdit& TEdit::LineEdit() const
{
    return *static_cast<QLineEdit*>(Widget());
}

void TEdit::SetText(const QString& text)
{
    FText = text;
    if (WidgetMade())
        ShowText();
}

void TEdit::ShowText()
{
    LineEdit().setText(FText);
    // A long path shows its beginning, as the platform's edit does.
    LineEdit().setCursorPosition(0);
}

void TEdit::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    if (WidgetMade())
        LineEdit().setReadOnly(readOnly);
}

void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    if (WidgetMade())
        ApplyTextColor(LineEdit(), Font().Color());
}
