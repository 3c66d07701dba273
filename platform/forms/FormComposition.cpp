// Composition of a form's layers into its back buffer, and the window shape
// that the colour key cuts from it.
#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr QRgb KeyPixel(TColor key)
{
    const TColor rgb = ColorToRGB(key);
    return qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// Pixels of a Format_RGB32 row that have the key colour, as bits.
void KeyBitsOfRow(const QRgb* row, int width, QRgb key, std::uint64_t* bits)
{
    for (int x = 0; x < width; ++x)
        if ((row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
            bits[x / 64] |= std::uint64_t{1} << (x % 64);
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

namespace {

TRect UnionRect(const TRect& a, const TRect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}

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
    FDirty = UnionRect(FDirty, inside);
    update(inside.Left, inside.Top, inside.Width(), inside.Height());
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
        FDirty = Rect(0, 0, width(), height());
    }
    // Controls may invalidate while they paint; that marks the next round.
    const TRect clip = std::exchange(FDirty, TRect{});
    if (!clip.IsEmpty()) {
        QPainter fill(&FSurface);
        fill.fillRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()), QColor(KeyPixel(FColor)));
        fill.end();
        PaintLayers(FSurface, clip);
        FShapeCheckNeeded = true;
    }
    if (FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        UpdateShape();
    }
}

void TForm::UpdateShape()
{
    if (!FTransparentColor) {
        if (FMaskApplied && OnX11())
            clearMask();
        FMaskApplied = false;
        FKeyBits.clear();
        return;
    }
    const int words = (FSurface.width() + 63) / 64;
    std::vector<std::uint64_t> bits(static_cast<std::size_t>(words) * FSurface.height(), 0);
    const QRgb key = KeyPixel(FTransparentColorValue);
    for (int y = 0; y < FSurface.height(); ++y)
        KeyBitsOfRow(reinterpret_cast<const QRgb*>(FSurface.constScanLine(y)), FSurface.width(), key,
                     bits.data() + static_cast<std::size_t>(y) * words);
    if (FMaskApplied && bits == FKeyBits)
        return;
    FKeyBits = std::move(bits);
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
