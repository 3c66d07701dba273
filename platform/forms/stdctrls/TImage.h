#pragma once
// A picture control: draws its picture's graphic at its top-left corner (or
// centred, or stretched to its size), without the graphic's transparent
// colour when Transparent is on.
#include "platform/controls/TGraphicControl.h"
#include "platform/graphics/TPicture.h"

class TImage final : public TGraphicControl {
public:
    explicit TImage(TObject* owner = nullptr);

    TPicture& Picture() { return FPicture; }
    const TPicture& Picture() const { return FPicture; }

    // The canvas of the picture's bitmap; an empty picture first gets a white
    // bitmap of the control's size. Raises EInvalidOperation when the picture
    // holds another kind of graphic.
    TCanvas& Canvas();

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Center() const { return FCenter; }
    void SetCenter(bool center);

    // Where the graphic is drawn, in control coordinates.
    TRect DestRect() const;

    bool CanAutoSize(int& newWidth, int& newHeight) override;

protected:
    void Paint() override;
    bool PaintScaled(QImage& surface, double scale, const QRect& clip) override;

private:
    void PictureChanged();

    TPicture FPicture;
    bool FTransparent = false;
    bool FStretch = false;
    bool FCenter = false;
};
