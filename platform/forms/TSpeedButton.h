#pragma once
// A speed button: a caption, optionally under a small picture, and OnClick,
// which a user's click runs inside the application's guard (Click() runs it
// for the program).
#include "platform/forms/TWinControl.h"

#include <QString>

class QToolButton;
class TBitmap;

class TSpeedButton final : public TWinControl {
public:
    explicit TSpeedButton(TObject* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    // The picture above the caption; the colour of its bottom-left pixel is
    // left out. An empty bitmap removes it.
    void SetGlyph(const TBitmap& glyph);

protected:
    void FontChanged() override;

private:
    QToolButton& Button() const;
};
