// The way a form's composed pixels reach the screen, and its shape.
#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/WindowAlpha.h"
#include "platform/graphics/PixelRows.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <utility>

void TForm::InvalidateRect(const TRect& rect)
{
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).intersected(QWidget::rect());
    if (area.isEmpty())
        return;
    // A back buffer of another size is composed anew as a whole anyway.
    Composition().Invalidate(area);
    const bool scheduled = !FUnpainted.isEmpty();
    FUnpainted += area;
    if (scheduled)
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
    // A hidden form paints nothing now; it composes as a whole when shown.
    if (isVisible())
        TComposition::TakePendingSizes(Controls());
    const QRegion changed = std::exchange(FUnpainted, QRegion());
    if (changed.isEmpty())
        return;
    if (!WriteToBackingStore(changed))
        update(changed);
}

bool TForm::WriteToBackingStore(const QRegion& changed)
{
    QBackingStore* store = backingStore();
    QWindow* window = windowHandle();
    if (!store || !window || !isVisible() || !window->isExposed() || store->size() != size())
        return false;
    // Windowed controls inside the form paint through Qt's own repaint; a
    // popup menu or a dialog owned by the form is a window of its own.
    if (!WinControls().empty())
        return false;
    for (const QObject* child : children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            return false;
    Compose();
    const QImage& surface = ScreenPixels(changed);
    store->beginPaint(changed);
    QPaintDevice* device = store->paintDevice();
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Composed pixels are opaque: as words they are the same in both formats
    // (and pixels with alpha go only to a store with alpha).
    const bool sameWords = image && image->size() == surface.size()
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
    if (sameWords) {
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(surface.constScanLine(y)) + r.left(), r.width(),
                            reinterpret_cast<QRgb*>(image->scanLine(y)) + r.left());
    } else {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : changed)
            painter.drawImage(r.topLeft(), surface, r);
    }
    store->endPaint();
    // The backing store keeps the pixels for Qt's own repaints (an exposed
    // window); the screen gets them the short way where it can.
    if (!FNativePixels.Put(*this, surface, changed))
        store->flush(changed, window);
    return true;
}

const QImage& TForm::ScreenPixels(const QRegion& changed)
{
    const QImage& composed = Composition().Surface();
    if (!FWindow.PerPixelAlpha())
        return composed;
    QRegion area = changed;
    if (FAlphaPixels.size() != composed.size()) {
        FAlphaPixels = QImage(composed.size(), QImage::Format_ARGB32_Premultiplied);
        area = QRegion(composed.rect());
    }
    const std::optional<TColor> key = WindowColorKey();
    const std::uint8_t opacity = FAlphaBlend ? FAlphaBlendValue : 255;
    for (const QRect& r : area)
        PutWithAlpha(composed, r, key ? std::optional<QRgb>(ToQRgb(*key)) : std::nullopt, opacity, FEdgeAlpha,
                     FAlphaPixels);
    return FAlphaPixels;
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

void TForm::ComposeWithoutText()
{
    // The text's controls keep their places, their sizes not yet measured,
    // and are composed by the next Compose, over what this one composed
    // under them.
    FTextDeferred = true;
    Compose();
    FTextDeferred = false;
    for (TGraphicControl* control : Controls())
        if (control->DrawsText())
            control->Invalidate();
}

void TForm::PaintLayers(QImage& surface, const TRect& clip)
{
    TComposition::PaintControls(Controls(), surface, clip, !FTextDeferred);
}

void TForm::Compose()
{
    if (!FTextDeferred)
        TComposition::TakePendingSizes(Controls());
    Composition().SetSize(size());
    const QRegion composed = Composition().Compose();
    if (!composed.isEmpty() || FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        FWindow.UpdateShape(Composition().Surface(), composed, WindowColorKey());
    }
}

void TForm::paintEvent(QPaintEvent* event)
{
    Compose();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& surface = ScreenPixels(event->region());
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), surface, r);
    if (Application)
        Application->FormPainted(this);
}
