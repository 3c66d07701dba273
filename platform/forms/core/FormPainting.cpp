// How a form's changes reach the screen (through its TScreenWriter), and its shape.
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/WindowAlpha.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QPaintEvent>

void TForm::InvalidateRect(const TRect& rect)
{
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).intersected(QWidget::rect());
    if (area.isEmpty())
        return;
    // A back buffer of another size is composed anew as a whole anyway.
    Composition().Invalidate(area);
    if (FScreen.Mark(area) && Application)
        Application->FormChanged(this);
}

void TForm::PaintChanges()
{
    if (!FScreen.Pending())
        return;
    // Windowed controls inside the form paint through Qt's own repaint, and
    // a hidden form is composed when it is shown.
    if (!WinControls().empty() || !isVisible()) {
        FScreen.Repaint();
        return;
    }
    Compose();
    FScreen.Write(ScreenPixels(FScreen.Unpainted()));
    // What a control marked as it painted goes at the end of the next turn.
    if (!Composition().Dirty().isEmpty() && Application) {
        FScreen.Mark(Composition().Dirty().boundingRect());
        Application->FormChanged(this);
    }
}

const QImage& TForm::ScreenPixels(const QRegion& changed)
{
    if (FScaled.Shown()) {
        QImage& scaled = FScaled.Surface();
        if (!FWindow.PerPixelAlpha())
            return scaled;
        // Asked for here, not where the scale is taken: the hidden window
        // composes before its first showing tells whether a compositor runs.
        PutAlphaPixels(scaled, FScaled.DeviceRegion(changed), FScaled.Edge(FEdgeAt));
        return FAlphaPixels;
    }
    const QImage& composed = Composition().Surface();
    if (!FWindow.PerPixelAlpha())
        return composed;
    PutAlphaPixels(composed, changed, FEdgeAlpha);
    return FAlphaPixels;
}

void TForm::PutAlphaPixels(const QImage& composed, QRegion area, const QImage& edge)
{
    if (FAlphaPixels.size() != composed.size()) {
        FAlphaPixels = QImage(composed.size(), QImage::Format_ARGB32_Premultiplied);
        FAlphaPixels.setDevicePixelRatio(composed.devicePixelRatio());
        area = QRegion(composed.rect());
    }
    const std::optional<TColor> key = WindowColorKey();
    const std::uint8_t opacity = FAlphaBlend ? FAlphaBlendValue : 255;
    for (const QRect& r : area)
        PutWithAlpha(composed, r, key ? std::optional<QRgb>(ToQRgb(*key)) : std::nullopt, opacity, edge, FAlphaPixels);
}

void TForm::UpdateNow()
{
    // A hidden form shows nothing: what was marked is composed when it is
    // shown or its picture is read.
    if (isVisible())
        Compose();
}

QImage* TForm::Surface()
{
    if (Composition().Size() != size())
        Compose();
    return &Composition().Surface();
}

std::optional<TColor> TForm::WindowColorKey() const
{
    if (FTransparentColor)
        return ColorToRGB(FTransparentColorValue);
    return std::nullopt;
}

bool TForm::FormActive() const
{
    return isActiveWindow() && testAttribute(Qt::WA_WState_Created);
}

void TForm::SendPaletteMessage()
{
    // Every pixel is true colour here: realising a palette is repainting.
    InvalidateRect(Rect(0, 0, width(), height()));
    UpdateNow();
}

void TForm::PostPaletteMessage()
{
    InvalidateRect(Rect(0, 0, width(), height()));
}

const QImage& TForm::ComposedImage()
{
    Compose();
    return Composition().Surface();
}

QRegion TForm::WindowShape()
{
    Compose();
    return FWindow.Shape();
}

void TForm::PaintLayers(QImage& surface, const TRect& clip)
{
    TComposition::PaintControls(Controls(), surface, clip);
}

void TForm::Compose()
{
    Composition().SetSize(size());
    const QRegion composed = Composition().Compose();
    const double scale = WinControls().empty() ? devicePixelRatioF() : 1;
    const bool scaled = FScaled.Compose(size(), scale, composed);
    if (scaled && FScaled.Renewed())
        FShapeCheckNeeded = true;
    if (!composed.isEmpty() || FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        if (scaled)
            FWindow.UpdateShape(FScaled.Surface(), QRegion(FScaled.Surface().rect()), WindowColorKey(),
                                FScaled.Scale());
        else
            FWindow.UpdateShape(Composition().Surface(), composed, WindowColorKey());
    }
}

void TForm::paintEvent(QPaintEvent* event)
{
    Compose();
    TScreenWriter::Draw(*this, ScreenPixels(event->region()), event->region());
}
