/*
 * Shows a picture stretched, centred or at the top left of its bounds. Changes to the picture or
 * to the drawing options meet in PictureChanged, which updates the opaque flag and the size and
 * asks for a repaint.
 */
#include "platform/forms/TImage.h"

#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"

TImage::TImage(TObject* owner) : TGraphicControl(owner)
{
    ControlStyle().Include(csReplicatable);
    FPicture.OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TCanvas& TImage::Canvas()
{
    // An empty picture first gets a bitmap of the control's size, so there is something to draw
    // on.
    if (!FPicture.Graphic()) {
        TBitmap bitmap(Width(), Height());
        FPicture.SetGraphic(&bitmap);
    }
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture.Graphic());
    if (!bitmap)
        throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    return bitmap->Canvas();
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
    if (FStretch)
        return ClientRect();
    const int width = FPicture.Width();
    const int height = FPicture.Height();
    // A 32-pixel picture in a 105-pixel control starts at 36; one of 205 starts at -50 and
    // overhangs both sides.
    if (FCenter)
        return Bounds((Width() - width) / 2, (Height() - height) / 2, width, height);
    return Rect(0, 0, width, height);
}

bool TImage::CanAutoSize(int& newWidth, int& newHeight)
{
    // An empty picture leaves the proposed size unchanged.
    if (FPicture.Width() > 0 && FPicture.Height() > 0) {
        newWidth = FPicture.Width();
        newHeight = FPicture.Height();
    }
    return true;
}

void TImage::PictureChanged()
{
    if (TGraphic* graphic = FPicture.Graphic()) {
        graphic->SetTransparent(FTransparent);
        // Opaque means the picture covers the whole control: not transparent, and either stretched
        // or at least as large in both directions.
        ControlStyle() = !FTransparent && (FStretch || (graphic->Width() >= Width() && graphic->Height() >= Height()))
            ? ControlStyle() + csOpaque
            : ControlStyle() - csOpaque;
    } else {
        ControlStyle().Exclude(csOpaque);
    }
    AdjustSize();
    Invalidate();
}

void TImage::Paint()
{
    // The qualified call is needed because TImage::Canvas would return the picture's own canvas.
    TGraphicControl::Canvas().StretchDraw(DestRect(), FPicture.Graphic());
}
