/*
 * Wraps a QLineEdit, which itself holds the text and the read-only state; the control only passes
 * its font on to it.
 */
#include "platform/forms/TEdit.h"

#include "platform/forms/WidgetText.h"

#include <QLineEdit>

TEdit::TEdit(TObject* owner) : TWinControl(owner, new QLineEdit)
{
    ApplyFont(LineEdit(), Font());
    SetBounds(0, 0, 121, 21);
}

QLineEdit& TEdit::LineEdit() const
{
    return *static_cast<QLineEdit*>(Widget());
}

QString TEdit::Text() const
{
    return LineEdit().text();
}

void TEdit::SetText(const QString& text)
{
    LineEdit().setText(text);
    // A long path shows its beginning, as the platform's edit does.
    LineEdit().setCursorPosition(0);
}

bool TEdit::ReadOnly() const
{
    return LineEdit().isReadOnly();
}

void TEdit::SetReadOnly(bool readOnly)
{
    LineEdit().setReadOnly(readOnly);
}

// The base class handles the font first, then the text colour is applied on top.
void TEdit::FontChanged()
{
    TWinControl::FontChanged();
    ApplyTextColor(LineEdit(), Font().Color());
}
