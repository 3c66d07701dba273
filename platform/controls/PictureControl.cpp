/*
 * Places a control's picture, tells whether it hides what lies beneath, gives a canvas to draw on
 * it and paints it onto a surface at a display scale. A bitmap can carry extra images made for
 * particular scales. PictureCanvas gives a new bitmap one for each scale that ScreenScales finds,
 * and PaintPictureScaled uses a matching one when the picture is shown at its own size. Otherwise
 * it resamples the bitmap's ordinary pixels.
 */
#include "platform/controls/PictureControl.h"

#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

TRect PictureDestRect(int controlWidth, int controlHeight, int pictureWidth, int pictureHeight, bool stretch,
                      bool center)
{
    // Stretching wins over centring. A centred picture larger than the control starts at a
    // negative offset: 15 in a width of 10 starts at -2 and loses pixels on both sides.
    if (stretch)
        return Rect(0, 0, controlWidth, controlHeight);
    if (center)
        return Bounds((controlWidth - pictureWidth) / 2, (controlHeight - pictureHeight) / 2, pictureWidth,
                      pictureHeight);
    return Rect(0, 0, pictureWidth, pictureHeight);
}

// The result depends on the control's size, the graphic, its transparency and the stretching, so
// it has to be worked out again after a change to one of them.
void UpdatePictureOpacity(TControl& control, const TGraphic* graphic, bool stretch)
{
    const bool covers = graphic
        && (stretch || (graphic->Width() >= control.Width() && graphic->Height() >= control.Height()));
    if (covers && !graphic->Transparent())
        control.ControlStyle().Include(csOpaque);
    else
        control.ControlStyle().Exclude(csOpaque);
}

std::vector<double> ScreenScales()
{
    std::vector<double> scales;
    if (!qGuiApp)
        return scales;
    // Scales of 1 are left out and repeats dropped: screens at 1, 1.5 and 1.5 give just 1.5.
    for (const QScreen* screen : QGuiApplication::screens())
        if (const double scale = screen->devicePixelRatio();
            scale != 1 && std::find(scales.begin(), scales.end(), scale) == scales.end())
            scales.push_back(scale);
    return scales;
}

TCanvas& PictureCanvas(TPicture& picture, int controlWidth, int controlHeight)
{
    if (!picture.Graphic()) {
        TBitmap bitmap(controlWidth, controlHeight);
        // On a scaled screen what is drawn on the new picture keeps its form
        // there (TBitmap::SetScaledImage).
        for (const double scale : ScreenScales()) {
            QImage white(ScaledLength(controlWidth, scale), ScaledLength(controlHeight, scale), QImage::Format_RGB32);
            white.fill(Qt::white);
            bitmap.SetScaledImage(scale, white);
        }
        picture.SetGraphic(&bitmap);
    }
    // The canvas is taken from the graphic that the picture holds, since the local bitmap above is
    // gone by now.
    if (auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic()))
        return bitmap->Canvas();
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
}

// True means that nothing is left to paint, also when there was nothing to show. False means that
// the surface is untouched, because the graphic is no bitmap or the surface is not in the 32-bit
// format written below.
bool PaintPictureScaled(const TControl& control, const TGraphic* graphic, const TRect& dest, QImage& surface,
                        double scale, const QRect& clip)
{
    if (!graphic || graphic->Empty())
        return true;
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
    if (!bitmap || surface.format() != QImage::Format_RGB32)
        return false;
    const int left = ScaledLength(control.Left() + dest.Left, scale);
    const int top = ScaledLength(control.Top() + dest.Top, scale);
    const bool ownSize = dest.Width() == bitmap->Width() && dest.Height() == bitmap->Height();
    const QImage* scaled = ownSize ? bitmap->ScaledImage(scale) : nullptr;
    const QImage pixels = scaled ? *scaled : bitmap->Image().convertToFormat(QImage::Format_RGB32);
    const int width = scaled ? scaled->width() : ScaledLength(dest.Width(), scale);
    const int height = scaled ? scaled->height() : ScaledLength(dest.Height(), scale);
    // The size is the difference of two scaled edges, not a scaled width, so controls that share
    // an edge also meet after rounding.
    const QRect bounds(ScaledLength(control.Left(), scale), ScaledLength(control.Top(), scale),
                       ScaledLength(control.Left() + control.Width(), scale) - ScaledLength(control.Left(), scale),
                       ScaledLength(control.Top() + control.Height(), scale) - ScaledLength(control.Top(), scale));
    const QRect area = QRect(left, top, width, height)
                           .intersected(bounds)
                           .intersected(clip)
                           .intersected(surface.rect());
    if (area.isEmpty() || width <= 0 || height <= 0)
        return true;
    const bool keyed = bitmap->Transparent();
    const QRgb key = ToQRgb(bitmap->TransparentColor()) & 0xFFFFFFu;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // A scaled image is copied row for row; otherwise the row is picked by proportion: 3 rows
        // shown over 6 give 0, 0, 1, 1, 2, 2.
        const int sourceY = scaled ? y - top : std::min(pixels.height() - 1, (y - top) * pixels.height() / height);
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(sourceY));
        auto* out = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const int sourceX = scaled ? x - left : std::min(pixels.width() - 1, (x - left) * pixels.width() / width);
            const QRgb pixel = in[sourceX];
            // The key is compared without the alpha byte, and a pixel that matches leaves the
            // surface as it was.
            if (!keyed || (pixel & 0xFFFFFFu) != key)
                out[x] = pixel | 0xFF000000u;
        }
    }
    return true;
}
