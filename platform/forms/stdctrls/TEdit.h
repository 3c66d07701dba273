#pragma once
// A one-line edit. Text the program sets is shown from its beginning.
#include "platform/forms/core/TWinControl.h"

#include <QString>

class QLineEdit;

class TEdit final : public TWinControl {
public:
    explicit TEdit(TObject* owner = nullptr);

    // What the program set or the user typed last.
    QString Text() const { return FText; }
    void SetText(const QString& text);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;
    void FontChanged() override;

private:
    QLineEdit& LineEdit() const;
    void ShowText();

    QString FText;
    bool FReadOnly = false;
};
