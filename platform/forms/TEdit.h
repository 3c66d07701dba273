#pragma once
// A one-line edit. Text the program sets is shown from its beginning.
#include "platform/forms/TWinControl.h"

#include <QString>

class QLineEdit;

class TEdit final : public TWinControl {
public:
    explicit TEdit(TObject* owner = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

protected:
    void FontChanged() override;

private:
    QLineEdit& LineEdit() const;
};
