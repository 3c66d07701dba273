// Composition of a form's layers into its back buffer, and the window shape
// that the colour key cuts from it.
#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/graphics/PixelRows.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

constexpr QRgb KeyPixel(TColor key)
{
    const TColor rgb = ColorToRGB(key);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Sets the bits of the pixels left to right of a Format_RGB32 row that have
// the key colour and clears the others; true when any bit changed.
bool UpdateKeyBits(const QRgb* row, int left, int right, QRgb key, std::uint64_t* bits)
{
    std::uint64_t changed = 0;
    for (int x = left; x < right; ++x) {
        const std::uint64_t bit = std::uint64_t{1} << (x % 64);
        std::uint64_t& word = bits[x / 64];
        const std::uint64_t now = (row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu) ? bit : 0;
        changed |= (word & bit) ^ now;
        word = (word & ~bit) | now;
    }
    return changed != 0;
}

}

QRegion RegionWithoutColor(const QImage& image, TColor key)
{
    const QImage rows = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    const QRgb keyPixel = KeyPixel(key) & 0xFFFFFFu;
    // Rows with the same runs are one band of rectangles of that height,
    // sorted by y then x and never touching sideways: the form that
    // QRegion::setRects takes as it is.
    std::vector<QRect> rects;
    std::vector<QRect> band;
    std::vector<QRect> runs;
    int bandTop = 0;
    auto flushBand = [&](int bandBottom) {
        for (QRect r : band) {
            r.setTop(bandTop);
            r.setBottom(bandBottom - 1);
            rects.push_back(r);
        }
    };
    for (int y = 0; y < rows.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < rows.width()) {
            while (x < rows.width() && (row[x] & 0xFFFFFFu) == keyPixel)
                ++x;
            const int start = x;
            while (x < rows.width() && (row[x] & 0xFFFFFFu) != keyPixel)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
        const bool sameRuns = std::equal(runs.begin(), runs.end(), band.begin(), band.end(),
                                         [](const QRect& a, const QRect& b) {
                                             return a.left() == b.left() && a.right() == b.right();
                                         });
        if (!sameRuns) {
            flushBand(y);
            band = runs;
            bandTop = y;
        }
    }
    flushBand(rows.height());
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

void TForm::PaintLayers(QImage& surface, const TRect& clip)
{
    for (TGraphicControl* control : FControls) {
        if (!control->Visible() || IntersectRect(control->BoundsRect(), clip).IsEmpty())
            continue;
        // A control that fails to paint is reported; the others still paint.
        Application->Guard([&] { control->PaintOn(surface, clip); });
    }
}

void TForm::InvalidateRect(const TRect& rect)
{
    const TRect inside = IntersectRect(rect, Rect(0, 0, width(), height()));
    if (inside.IsEmpty())
        return;
    const QRect area(inside.Left, inside.Top, inside.Width(), inside.Height());
    FDirty += area;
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
    // Qt widgets inside the form paint through Qt's own repaint.
    for (const QObject* child : children())
        if (child->isWidgetType())
            return false;
    Compose();
    store->beginPaint(changed);
    QPaintDevice* device = store->paintDevice();
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Composed pixels are opaque: as words they are the same in both formats.
    const bool sameWords = image && image->size() == FSurface.size()
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
    if (sameWords) {
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(FSurface.constScanLine(y)) + r.left(), r.width(),
                            reinterpret_cast<QRgb*>(image->scanLine(y)) + r.left());
    } else {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : changed)
            painter.drawImage(r.topLeft(), FSurface, r);
    }
    store->endPaint();
    // The backing store keeps the pixels for Qt's own repaints (an exposed
    // window); the screen gets them the short way where it can.
    if (!FNativePixels.Put(*this, FSurface, changed))
        store->flush(changed, window);
    return true;
}

void TForm::UpdateNow()
{
    Compose();
}

QImage* TForm::Surface()
{
    if (FSurface.size() != size())
        Compose();
    return &FSurface;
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
    return FSurface;
}

QRegion TForm::WindowShape()
{
    Compose();
    return FTransparentColor ? FShape : QRegion(rect());
}

void TForm::Compose()
{
    if (FSurface.size() != size()) {
        FSurface = QImage(size(), QImage::Format_RGB32);
        FDirty = QRegion(rect());
        FKeyBits.clear();
    }
    // Controls may invalidate while they paint; that marks the next round.
    const QRegion dirty = std::exchange(FDirty, QRegion());
    const QRgb background = KeyPixel(FColor);
    for (const QRect& r : dirty) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            FillRun(FSurface, r.left(), y, r.width(), background);
        PaintLayers(FSurface, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    }
    if (!dirty.isEmpty() || FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        UpdateShape(dirty);
    }
}

void TForm::UpdateShape(const QRegion& changed)
{
    if (!FTransparentColor) {
        if (FMaskApplied && OnX11())
            clearMask();
        FMaskApplied = false;
        FKeyBits.clear();
        return;
    }
    const int words = (FSurface.width() + 63) / 64;
    const std::size_t size = static_cast<std::size_t>(words) * FSurface.height();
    const QRgb key = KeyPixel(FTransparentColorValue);
    auto row = [&](int y) { return reinterpret_cast<const QRgb*>(FSurface.constScanLine(y)); };
    auto bitsOf = [&](int y) { return FKeyBits.data() + static_cast<std::size_t>(y) * words; };
    bool differs = false;
    if (!FMaskApplied || FKeyBits.size() != size) {
        FKeyBits.assign(size, 0);
        for (int y = 0; y < FSurface.height(); ++y)
            UpdateKeyBits(row(y), 0, FSurface.width(), key, bitsOf(y));
        differs = true;
    } else {
        // Only the pixels composed again can have changed.
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                differs |= UpdateKeyBits(row(y), r.left(), r.right() + 1, key, bitsOf(y));
    }
    if (!differs)
        return;
    FMaskApplied = true;
    FShape = RegionWithoutColor(FSurface, FTransparentColorValue);
    // Only X11 shapes windows (the offscreen platform of the tests has no
    // shapes). An empty mask would mean no mask at all, the whole window
    // shown: a window whose every pixel is keyed out keeps one pixel outside
    // itself.
    if (OnX11())
        setMask(FShape.isEmpty() ? QRegion(-1, -1, 1, 1) : FShape);
}

void TForm::paintEvent(QPaintEvent* event)
{
    Compose();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), FSurface, r);
}
