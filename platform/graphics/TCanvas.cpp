/*
 * Draws rectangles, outlines, single pixels and nearest-pixel image copies straight into a QImage.
 * Target, Origin and Clip are the shared base: they choose between the bitmap and the host's
 * surface, give the shift from canvas to image coordinates, and bound what is written. Public
 * calls take canvas coordinates, add the origin once, write the clipped pixels and then call
 * Changed with the unshifted area. Image copies meet in DrawImage, which copies whole rows where
 * the formats allow it and otherwise goes through a row of QRgb values. DrawImage itself reports
 * no change, so its callers do that afterwards.
 */
#include "platform/graphics/TCanvas.h"

#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The platform's answer for a point that cannot be read.
constexpr TColor InvalidColor = -1;

// The dashed pen's pattern along a line: 18 pixels drawn, 6 left out.
constexpr int DashOn = 18;
constexpr int DashPeriod = 24;

// Nearest-pixel mapping of destination index i (0 .. destSize - 1) to a
// source index 0 .. sourceSize - 1: the source pixel under the centre of
// the destination pixel.
int NearestSource(int i, int destSize, int sourceSize, bool mirror)
{
    // Doubling both sides puts the half-pixel centre into whole numbers, and 64 bits keep the
    // product from overflowing. Stretching 2 pixels to 4 gives 0, 0, 1, 1; shrinking 4 to 2 gives
    // 1 and 3. destSize must not be 0.
    const auto s = static_cast<int>((std::int64_t{2} * i + 1) * sourceSize / (std::int64_t{2} * destSize));
    return mirror ? sourceSize - 1 - s : s;
}

// For the destination range [from, to) of an axis that starts at destStart
// with destSize pixels: the source index of each pixel, and the sub-range
// whose source lies inside [0, sourceLimit).
struct TAxisMap {
    std::vector<int> Source;
    int First = 0; // offset into Source of the first pixel with a source
    int Count = 0;
};

TAxisMap MapAxis(int from, int to, int destStart, int destSize, int sourceStart, int sourceSize, bool mirror,
                 int sourceLimit)
{
    // The vector covers the whole destination range, including pixels without a source, so an
    // offset into it plus from is the destination coordinate.
    TAxisMap map;
    map.Source.resize(static_cast<std::size_t>(to - from));
    int first = -1;
    int last = -1;
    for (int d = from; d < to; ++d) {
        const int s = sourceStart + NearestSource(d - destStart, destSize, sourceSize, mirror);
        const auto k = static_cast<std::size_t>(d - from);
        map.Source[k] = s;
        if (s >= 0 && s < sourceLimit) {
            if (first < 0)
                first = static_cast<int>(k);
            last = static_cast<int>(k);
        }
    }
    if (first >= 0) {
        map.First = first;
        // The source index only rises, or only falls when mirrored, along the axis. The pixels
        // with a source are therefore one unbroken run, and its two ends are enough to describe
        // it.
        map.Count = last - first + 1;
    }
    return map;
}

bool RowCopyable(QImage::Format source, QImage::Format target)
{
    // Format_ARGB32 is left out although its pixels are four bytes too: its pixels of alpha 0 are
    // masked, so its rows cannot be copied blindly.
    return source == target && (source == QImage::Format_BGR888 || source == QImage::Format_RGB32);
}

// DrawImage without stretching or mirroring: source pixel (x, y) onto
// target pixel (left + x, top + y), within visible (target coordinates).
void DrawUnstretched(QImage& target, const TRect& visible, int left, int top, const QImage& source,
                     std::optional<QRgb> key)
{
    // Source pixel (x, y) lands on target pixel (left + x, top + y); only the
    // part of visible that the source covers is drawn.
    const TRect area = IntersectRect(visible, Bounds(left, top, source.width(), source.height()));
    if (area.IsEmpty())
        return;
    // With left = 5, a source 10 wide and visible from 8 to 20, the area runs from 8 to 15: seven
    // pixels, read from source x = 3.
    const QPoint from(area.Left - left, area.Top - top);
    const QPoint to(area.Left, area.Top);
    const QSize size(area.Width(), area.Height());
    if (!key && RowCopyable(source.format(), target.format())) {
        const int bytes = source.depth() / 8;
        const auto rowBytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(bytes);
        // The non-const bits() detaches a target that shares its pixels with source, so memcpy
        // reads the old pixels and its two ranges cannot overlap.
        std::uint8_t* out = target.bits() + to.y() * target.bytesPerLine() + to.x() * bytes;
        const std::uint8_t* in = source.constBits() + from.y() * source.bytesPerLine() + from.x() * bytes;
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(out + y * target.bytesPerLine(), in + y * source.bytesPerLine(), rowBytes);
        return;
    }
    if (CopiesDirectly(source.format(), target.format())) {
        CopyPixels(source, from, target, to, size, key);
        return;
    }
    // The remaining formats, and keyed copies that cannot go directly, pass through one reused row
    // of QRgb values, with the key applied while writing.
    std::vector<QRgb> row(static_cast<std::size_t>(size.width()));
    for (int y = 0; y < size.height(); ++y) {
        ReadRun(source, from.x(), from.y() + y, size.width(), row.data());
        WriteRun(target, to.x(), to.y() + y, size.width(), row.data(), key);
    }
}

} // namespace

// Since this also changes the style, a caller that wants a clear brush has to set the style after
// the colour.
void TBrush::SetColor(TColor color)
{
    FColor = color;
    if (FStyle == bsClear)
        FStyle = bsSolid;
}

// The bitmap wins over a surface when both are set. The result is nullptr while the canvas has
// neither, so callers test it before drawing.
QImage* TCanvas::Target()
{
    return FBitmap ? &FBitmap->Image() : FSurface;
}

const QImage* TCanvas::Target() const
{
    return FBitmap ? &FBitmap->Image() : FSurface;
}

TPoint TCanvas::Origin() const
{
    return FBitmap ? TPoint{} : FOrigin;
}

// Everything drawn is limited by this rectangle, which is in image coordinates. Without a usable
// image it is empty, so tests against it fail and nothing is written.
TRect TCanvas::Clip() const
{
    const QImage* image = Target();
    if (!image || image->isNull())
        return TRect{};
    const TRect whole = Rect(0, 0, image->width(), image->height());
    // The surface clip is cut to the image as well, because a control's rectangle may reach beyond
    // the host's surface.
    return FBitmap ? whole : IntersectRect(whole, FSurfaceClip);
}

TRect TCanvas::ClipRect() const
{
    const TRect clip = Clip();
    // Shifts back to canvas coordinates: with origin (10, 20), a clip starting at (10, 20) starts
    // at (0, 0) here.
    return clip.IsEmpty() ? TRect{} : OffsetRect(clip, -Origin().X, -Origin().Y);
}

// Only the pointer is kept, so the surface must outlive its use here or be taken away with nullptr
// first. On a bitmap's canvas these values have no effect.
void TCanvas::SetSurface(QImage* surface, TPoint origin, const TRect& clip)
{
    FSurface = surface;
    FOrigin = origin;
    FSurfaceClip = clip;
}

void TCanvas::Changed()
{
    if (!FBitmap)
        return;
    // The scaled pictures are refreshed before the change is reported, so a handler that runs on
    // the report comes after the refresh.
    if (FBitmap->HasScaledImages())
        FBitmap->RefreshScaled();
    FBitmap->Changed();
}

void TCanvas::Changed(const TRect& area)
{
    if (!FBitmap)
        return;
    // Mirrored copies pass their corners in reverse, so they are ordered before the intersection:
    // left 30 and right 10 become 10 to 30.
    const TRect ordered = Rect(std::min(area.Left, area.Right), std::min(area.Top, area.Bottom),
                               std::max(area.Left, area.Right), std::max(area.Top, area.Bottom));
    if (FBitmap->HasScaledImages())
        FBitmap->RefreshScaled();
    FBitmap->Changed(IntersectRect(ordered, ClipRect()));
}

void TCanvas::DrawOnScaled(const TRect& area, const std::function<QImage(double scale)>& scaledSource)
{
    if (!FBitmap || !FBitmap->HasScaledImages())
        return;
    FBitmap->RefreshScaled();
    for (const double scale : FBitmap->Scales()) {
        QImage* target = FBitmap->ScaledForDrawing(scale);
        // A scale without a target, or one for which the callback returns a null image, is
        // skipped, and its picture keeps what the refresh gave it.
        const QImage source = target ? scaledSource(scale) : QImage();
        if (source.isNull())
            continue;
        QPainter painter(target);
        painter.drawImage(ScaledLength(area.Left, scale), ScaledLength(area.Top, scale), source);
    }
}

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage* image = Target();
    const TPoint at{x + Origin().X, y + Origin().Y};
    // The clip test also keeps the read inside the image. With origin (10, 20), the canvas point
    // (3, 4) is tested and read at (13, 24).
    if (!image || !Clip().Contains(at.X, at.Y))
        return InvalidColor;
    QRgb c = 0;
    ReadRun(*image, at.X, at.Y, 1, &c);
    return FromQRgb(c);
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    QImage* image = Target();
    const TPoint at{x + Origin().X, y + Origin().Y};
    if (image && Clip().Contains(at.X, at.Y)) {
        const QRgb c = ToQRgb(color);
        WriteRun(*image, at.X, at.Y, 1, &c);
    }
    // Called even when the point was outside the clip and nothing was written.
    Changed(Rect(x, y, x + 1, y + 1));
}

// The rectangle must already include the origin; only the clipping happens here.
void TCanvas::FillImageRect(QImage& image, TRect rect, QRgb colour)
{
    rect = IntersectRect(rect, Clip());
    FillRuns(image, rect.Left, rect.Top, rect.Width(), rect.Height(), colour);
}

void TCanvas::DashedOutline(QImage& image, const TRect& r, QRgb pen, std::optional<QRgb> gap)
{
    // The outline as one closed line, clockwise from the top-left corner,
    // with the pattern running on around the corners.
    const TRect clip = Clip();
    int step = 0;
    auto plot = [&](int x, int y) {
        // The step advances for clipped and gap pixels too, so the pattern stays in place whatever
        // the clip is. Steps 0 to 17 take the pen, 18 to 23 are the gap, and 24 starts again.
        const bool on = step++ % DashPeriod < DashOn;
        if (!clip.Contains(x, y) || (!on && !gap))
            return;
        const QRgb c = on ? pen : *gap;
        WriteRun(image, x, y, 1, &c);
    };
    const int right = r.Right - 1;
    const int bottom = r.Bottom - 1;
    // Each side leaves out the corners already drawn, so no pixel takes two steps. A 4 by 3
    // rectangle gives 4 + 2 + 3 + 1 = 10 pixels.
    for (int x = r.Left; x <= right; ++x)
        plot(x, r.Top);
    for (int y = r.Top + 1; y <= bottom; ++y)
        plot(right, y);
    // In a rectangle one pixel high the bottom row is the top row, and drawing it again would
    // overlay the pattern with later steps. The check before the left side does the same for one
    // pixel of width.
    if (bottom > r.Top)
        for (int x = right - 1; x >= r.Left; --x)
            plot(x, bottom);
    if (right > r.Left)
        for (int y = bottom - 1; y > r.Top; --y)
            plot(r.Left, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    QImage* image = Target();
    if (image && !image->isNull()) {
        const TRect r = OffsetRect(Rect(x1, y1, x2, y2), Origin().X, Origin().Y);
        const bool pen = FPen.Style() != psClear;
        const bool fill = FBrush.Style() == bsSolid;
        const QRgb brushColour = ToQRgb(FBrush.Color());
        // For corners (0, 0) and (10, 10), the pen covers rows and columns 0 and 9 and the brush
        // fills 1 to 8. Without a pen the brush fills 0 to 8.
        if (fill)
            FillImageRect(*image,
                          pen ? Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1)
                              : Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1),
                          brushColour);
        // Equal x or y corners leave an empty rectangle, which would otherwise still get edge
        // lines, as these are computed from single sides.
        if (pen && !r.IsEmpty()) {
            const QRgb penColour = ToQRgb(FPen.Color());
            if (FPen.Style() == psDash) {
                DashedOutline(*image, r, penColour, fill ? std::optional<QRgb>(brushColour) : std::nullopt);
            } else {
                FillImageRect(*image, Rect(r.Left, r.Top, r.Right, r.Top + 1), penColour);
                FillImageRect(*image, Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), penColour);
                FillImageRect(*image, Rect(r.Left, r.Top, r.Left + 1, r.Bottom), penColour);
                FillImageRect(*image, Rect(r.Right - 1, r.Top, r.Right, r.Bottom), penColour);
            }
        }
    }
    Changed(Rect(x1, y1, x2, y2));
}

void TCanvas::FillRect(const TRect& rect)
{
    QImage* image = Target();
    if (image && !image->isNull() && FBrush.Style() == bsSolid)
        FillImageRect(*image, OffsetRect(rect, Origin().X, Origin().Y), ToQRgb(FBrush.Color()));
    Changed(rect);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect)
{
    const QImage* image = source.Target();
    // If source is this same canvas, DrawImage receives its own target and takes care of the
    // overlap.
    if (image && !image->isNull())
        DrawImage(dest, *image, OffsetRect(sourceRect, source.Origin().X, source.Origin().Y), std::nullopt);
    // On the scaled pictures a copy at its own size is the same copy of the
    // source's scaled picture, of the same size wherever it lands (a
    // scaled place is rounded, a scaled size is not taken from two of them).
    const bool sameSize = dest.Width() == sourceRect.Width() && dest.Height() == sourceRect.Height() && dest.Width() > 0
        && dest.Height() > 0;
    // Null when the source draws on a surface, which has no scaled pictures to copy from.
    const TBitmap* from = source.FBitmap;
    if (sameSize && from && sourceRect.Left >= 0 && sourceRect.Top >= 0 && sourceRect.Right <= from->Width()
        && sourceRect.Bottom <= from->Height())
        DrawOnScaled(dest, [&](double scale) {
            const QRect part(ScaledLength(sourceRect.Left, scale), ScaledLength(sourceRect.Top, scale),
                             ScaledLength(sourceRect.Width(), scale), ScaledLength(sourceRect.Height(), scale));
            if (const QImage* scaled = from->ScaledImage(scale))
                return scaled->copy(part);
            // Without a scaled picture of the source, its normal pixels are cut out and scaled to
            // the exact size. Format_RGB32 has no alpha, so the piece covers what lies beneath.
            return from->Image()
                .copy(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height())
                .convertToFormat(QImage::Format_RGB32)
                .scaled(part.size());
        });
    Changed(dest);
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    const TRect area = Bounds(x, y, graphic->Width(), graphic->Height());
    graphic->Draw(*this, area);
    // Reported here, after the graphic has drawn itself, because DrawImage leaves the report to
    // the operation that uses it.
    Changed(area);
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic)
{
    if (!graphic || graphic->Empty())
        return;
    graphic->Draw(*this, rect);
    Changed(rect);
}

void TCanvas::DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect, std::optional<QRgb> key)
{
    QImage* target = Target();
    if (!target || target->isNull() || image.isNull())
        return;
    // When the source is the target itself, a shallow copy: the first
    // write to the target separates the two, so the copy reads the old
    // pixels. Any other source is read where it is.
    std::optional<QImage> aliasCopy;
    if (&image == target)
        aliasCopy = image;
    const QImage& source = aliasCopy ? *aliasCopy : image;
    const int destWidth = std::abs(dest.Width());
    const int destHeight = std::abs(dest.Height());
    const int sourceWidth = std::abs(sourceRect.Width());
    const int sourceHeight = std::abs(sourceRect.Height());
    // Empty sides stop here, before NearestSource would divide by a zero destination size.
    if (destWidth == 0 || destHeight == 0 || sourceWidth == 0 || sourceHeight == 0)
        return;
    // Only opposite directions mirror: when both widths are negative the two reversals cancel out.
    const bool mirrorX = (dest.Width() < 0) != (sourceRect.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (sourceRect.Height() < 0);
    const int destLeft = std::min(dest.Left, dest.Right) + Origin().X;
    const int destTop = std::min(dest.Top, dest.Bottom) + Origin().Y;
    const TRect visible = IntersectRect(Bounds(destLeft, destTop, destWidth, destHeight), Clip());
    if (visible.IsEmpty())
        return;
    if (!mirrorX && !mirrorY && destWidth == sourceWidth && destHeight == sourceHeight) {
        // The offsets say where source pixel (0, 0) would land: a source rectangle from x = 3
        // drawn at 10 gives 7. The visible area still keeps pixels outside the source rectangle
        // from being drawn.
        DrawUnstretched(*target, visible, destLeft - std::min(sourceRect.Left, sourceRect.Right),
                        destTop - std::min(sourceRect.Top, sourceRect.Bottom), source, key);
        return;
    }
    const TAxisMap columns = MapAxis(visible.Left, visible.Right, destLeft, destWidth,
                                     std::min(sourceRect.Left, sourceRect.Right), sourceWidth, mirrorX, source.width());
    const TAxisMap rows = MapAxis(visible.Top, visible.Bottom, destTop, destHeight,
                                  std::min(sourceRect.Top, sourceRect.Bottom), sourceHeight, mirrorY, source.height());
    if (columns.Count == 0 || rows.Count == 0)
        return;

    const int x = visible.Left + columns.First;
    const int count = columns.Count;
    // Mirrored columns run downwards, so the lower end of the source run may belong to the last
    // destination pixel.
    const int firstSource = columns.Source[static_cast<std::size_t>(columns.First)];
    const int lastSource = columns.Source[static_cast<std::size_t>(columns.First + count - 1)];
    const int sourceFrom = std::min(firstSource, lastSource);
    // Equal widths map every column to its neighbour in step, so the rows can be taken whole while
    // the height is stretched or mirrored.
    const bool plain = !key && !mirrorX && destWidth == sourceWidth;

    if (plain && RowCopyable(source.format(), target->format())) {
        const auto bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(source.depth() / 8);
        for (int k = rows.First; k < rows.First + rows.Count; ++k) {
            const int sy = rows.Source[static_cast<std::size_t>(k)];
            std::memcpy(target->scanLine(visible.Top + k) + std::ptrdiff_t{x} * (source.depth() / 8),
                        source.constScanLine(sy) + std::ptrdiff_t{sourceFrom} * (source.depth() / 8), bytes);
        }
        return;
    }

    // Holds the full span between the outermost columns, including pixels that shrinking skips:
    // columns 1 and 3 need three entries.
    std::vector<QRgb> sourceRow(static_cast<std::size_t>(std::abs(lastSource - firstSource) + 1));
    // Without stretching or mirroring the source run is the destination run.
    std::vector<QRgb> destRow(plain ? 0 : static_cast<std::size_t>(count));
    const QRgb* written = plain ? sourceRow.data() : destRow.data();
    // Remembers the row held in the buffers, so a source row stretched over three target rows is
    // read and mapped once. Kept rows are 0 or higher, so -1 forces the first read.
    int readRow = -1;
    for (int k = rows.First; k < rows.First + rows.Count; ++k) {
        const int sy = rows.Source[static_cast<std::size_t>(k)];
        if (sy != readRow) {
            ReadRun(source, sourceFrom, sy, static_cast<int>(sourceRow.size()), sourceRow.data());
            if (!plain)
                for (int i = 0; i < count; ++i)
                    destRow[static_cast<std::size_t>(i)] = sourceRow[static_cast<std::size_t>(
                        columns.Source[static_cast<std::size_t>(columns.First + i)] - sourceFrom)];
            readRow = sy;
        }
        WriteRun(*target, x, visible.Top + k, count, written, key);
    }
}
