/*
 * Shows a picture in a graphic control. A change of the picture or of a drawing option ends in
 * PictureChanged, which passes the transparency to the graphic, renews the opacity, adjusts the
 * size and repaints. Both paint routines take the place of the picture from DestRect, so they
 * agree on it.
 */
#include "platform/forms/stdctrls/TImage.h"

#include "platform/controls/PictureControl.h"

TImage::TImage(TObject* owner) : TGraphicControl(owner)
{
    ControlStyle().Include(csReplicatable);
    FPicture.OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TCanvas& TImage::Canvas()
{
    return PictureCanvas(FPicture, Width(), Height());
}

void TImage::SetTransparent(bool transparent)
{
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    PictureChanged();
}

void TImage::SetStretch(bool stretch)
{
    if (stretch == FStretch)
        return;
    FStretch = stretch;
    PictureChanged();
}

void TImage::SetCenter(bool center)
{
    if (center == FCenter)
        return;
    FCenter = center;
    PictureChanged();
}

TRect TImage::DestRect() const
{
    return PictureDestRect(Width(), Height(), FPicture.Width(), FPicture.Height(), FStretch, FCenter);
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight)
{
    // A picture without a size leaves both values as the caller passed them.
    if (FPicture.Width() > 0 && FPicture.Height() > 0) {
        newWidth = FPicture.Width();
        newHeight = FPicture.Height();
    }
    return true;
}

void TImage::PictureChanged()
{
    if (TGraphic* graphic = FPicture.Graphic())
        graphic->SetTransparent(FTransparent);
    UpdatePictureOpacity(*this, FPicture.Graphic(), FStretch);
    AdjustSize();
    Invalidate();
}

void TImage::Paint()
{
    // The base class is named because TImage::Canvas hides its canvas and draws into the picture
    // itself.
    TGraphicControl::Canvas().StretchDraw(DestRect(), FPicture.Graphic());
}

bool TImage::PaintScaled(QImage& surface, double scale, const QRect& clip)
{
    return PaintPictureScaled(*this, FPicture.Graphic(), DestRect(), surface, scale, clip);
}
