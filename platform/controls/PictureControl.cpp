#include "platform/controls/PictureControl.h"

#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"

TRect PictureDestRect(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                      bool center)
{
    if (stretch)
        return Rect(0, 0, controlWidth, controlHeight);
    if (center)
        return Bounds((controlWidth - pictureWidth) / 2, (controlHeight - pictureHeight) / 2, pictureWidth,
                      pictureHeight);
    return Rect(0, 0, pictureWidth, pictureHeight);
}

void UpdatePictureOpacity(TControl& control, const TGraphic* graphic, bool stretch)
{
    const bool covers = graphic
        && (stretch || (graphic->Width() >= control.Width() && graphic->Height() >= control.Height()));
    if (covers && !graphic->Transparent())
        control.ControlStyle().Include(csOpaque);
    else
        control.ControlStyle().Exclude(csOpaque);
}

TCanvas& PictureCanvas(TPicture& picture, int controlWidth, int controlHeight)
{
    if (!picture.Graphic()) {
        const TBitmap bitmap(controlWidth, controlHeight);
        picture.SetGraphic(&bitmap);
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic()))
        return bitmap->Canvas();
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
}
