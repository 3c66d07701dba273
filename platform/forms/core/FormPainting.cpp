// How a form's changes reach the screen (through its TScreenWriter), and its shape.
#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/WindowAlpha.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <functional>
#include <QPaintEvent>

namespace {

// The region with one pixel more all round: a control's scaled pixels may
// reach a pixel beyond those of its 1 x ones.
QRegion Widened(const QRegion& region)
{
    QRegion wider;
    for (const QRect& r : region)
        wider += r.adjusted(-1, -1, 1, 1);
    return wider;
}

} // namespace

void TForm::InvalidateRect(const TRect& rect)
{
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).intersected(QWidget::rect());
    if (area.isEmpty())
        return;
    const bool first = !FScreen.Pending();
    // Most often what is still to go to the screen is what is still to be
    // composed: the two then share one region, joined once, in place (the
    // screen lets go of it meanwhile). A join costs hundreds of
    // instructions, one out of order (the time's cell after the ring's at
    // the minute turn) thousands.
    const bool shared = Composition().Size() == size() && FScreen.Unpainted() == Composition().Dirty();
    if (shared)
        FScreen.Take();
    // A back buffer of another size is composed anew as a whole anyway.
    Composition().Invalidate(area);
    if (shared)
        FScreen.MarkAs(Composition().Dirty());
    else
        FScreen.Mark(area);
    if (!first)
        return;
    // A clock tick changes a few small squares: they go to the screen when
    // the handler returns, without a round through Qt's repaint of widgets.
    if (!Application || !Application->PaintAfterHandler(this))
        PaintLater();
}

QEvent::Type TForm::PaintChangesEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TForm::PaintLater()
{
    QCoreApplication::postEvent(this, new QEvent(PaintChangesEvent()));
}

void TForm::PaintChanges()
{
    if (!FScreen.Pending())
        return;
    // Taken first: what a control marks as it paints is written next time.
    const QRegion changed = FScreen.Take();
    // Windowed controls inside the form paint through Qt's own repaint.
    const bool direct = WinControls().empty() && isVisible();
    if (direct)
        Compose();
    if (!direct || FDeviceShown || !FScreen.Write(ScreenPixels(changed), changed))
        update(FDeviceShown ? Widened(changed) : changed);
}

const QImage& TForm::ScreenPixels(const QRegion& changed)
{
    const QImage& composed = Composition().Surface();
    if (!FWindow.PerPixelAlpha())
        return composed;
    PutAlphaPixels(composed, changed, FEdgeAlpha);
    return FAlphaPixels;
}

const QImage& TForm::DeviceScreenPixels(const QRegion& changed)
{
    const QImage& composed = FDevice.Surface();
    if (!FWindow.PerPixelAlpha())
        return composed;
    // Asked for here, not where the scale is taken: the hidden window composes
    // before its first showing tells whether a compositor runs.
    if (FDeviceEdgeScale != FDeviceScale) {
        FDeviceEdgeAlpha = FEdgeAt ? FEdgeAt(FDeviceScale) : QImage();
        FDeviceEdgeScale = FDeviceScale;
    }
    PutAlphaPixels(composed, DeviceRegion(changed), FDeviceEdgeAlpha);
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
        PutWithAlpha(composed, r, key ? std::optional<QRgb>(ToQRgb(*key)) : std::nullopt, opacity, edge,
                     FAlphaPixels);
}

void TForm::UpdateNow()
{
    // A hidden form shows nothing: what was marked is composed when it is
    // shown or its picture is read. The start-up changes the hidden clock's
    // pictures several times before the clock is first shown.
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
    const bool device = ComposeDevice(composed);
    if (!composed.isEmpty() || FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        if (device)
            FWindow.UpdateShape(FDevice.Surface(), QRegion(FDevice.Surface().rect()), WindowColorKey(), FDeviceScale);
        else
            FWindow.UpdateShape(Composition().Surface(), composed, WindowColorKey());
    }
}

QRegion TForm::DeviceRegion(const QRegion& logical) const
{
    // One pixel more all round: a control's scaled pixels start at the
    // rounded scaled place of its corner, and a scaled dot keeps its size.
    QRegion device;
    for (const QRect& r : logical)
        device += QRect(QPoint(static_cast<int>(std::floor(r.left() * FDeviceScale)) - 1,
                               static_cast<int>(std::floor(r.top() * FDeviceScale)) - 1),
                        QPoint(static_cast<int>(std::ceil((r.right() + 1) * FDeviceScale)),
                               static_cast<int>(std::ceil((r.bottom() + 1) * FDeviceScale))));
    return device;
}

bool TForm::ComposeDevice(const QRegion& composed)
{
    const double scale = devicePixelRatioF();
    if (scale == 1 || !WinControls().empty()) {
        FDeviceShown = false;
        return false;
    }
    const QSize deviceSize(ScaledLength(width(), scale), ScaledLength(height(), scale));
    if (scale != FDeviceScale || FDevice.Size() != deviceSize || !FDeviceShown) {
        FDeviceScale = scale;
        FDevice.SetSize(deviceSize);
        FDevice.InvalidateAll();
        FDevice.Surface().setDevicePixelRatio(scale);
        FShapeCheckNeeded = true;
    } else {
        for (const QRect& r : DeviceRegion(composed))
            FDevice.Invalidate(r);
    }
    FDeviceFailed = false;
    FDevice.Compose();
    FDeviceShown = !FDeviceFailed;
    return FDeviceShown;
}

void TForm::PaintDeviceLayers(QImage& surface, const TRect& clip)
{
    const QRect area(clip.Left, clip.Top, clip.Width(), clip.Height());
    for (TGraphicControl* control : Controls()) {
        if (!control->Visible() || FDeviceFailed)
            continue;
        auto paint = [&] {
            if (!control->PaintScaled(surface, FDeviceScale, area))
                FDeviceFailed = true;
        };
        Application->Guard(std::ref(paint));
    }
}

void TForm::paintEvent(QPaintEvent* event)
{
    Compose();
    if (FDeviceShown) {
        // The window's pixels at the screen's scale, one for one.
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setClipRegion(event->region());
        painter.drawImage(QPointF(0, 0), DeviceScreenPixels(event->region()));
        return;
    }
    TComposition::DrawOn(*this, ScreenPixels(event->region()), event->region());
}
