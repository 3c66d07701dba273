#pragma once
// A speed button: a caption, optionally under a small picture, and OnClick,
// which a user's click runs inside the application's guard (Click() runs it
// for the program).
#include "platform/forms/core/TWinControl.h"

#include <QImage>
#include <QString>

class QToolButton;
class TBitmap;

class TSpeedButton final : public TWinControl {
public:
    explicit TSpeedButton(TObject* owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // The picture above the caption; the colour of its bottom-left pixel is
    // left out. An empty bitmap removes it.
    void SetGlyph(const TBitmap& glyph);

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;
    void FontChanged() override;

private:
    QToolButton& Button() const;
    void ShowGlyph();

    QString FCaption;
    // The glyph with its transparent colour cut out; null for none.
    QImage FGlyph;
};
