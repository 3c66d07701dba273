/*
 * Gathers changed rectangles in FUnpainted and brings them to the window in one write. Write first
 * tries WriteDirect, which reduces the region to a few rectangles, puts their pixels into the
 * backing store and sends them through the native writer or, if that returns false, by a flush.
 * Where the window does not qualify, Repaint hands the region to Qt. Both ways leave FUnpainted
 * empty, so the next area marked counts as the first again.
 */
#include "platform/forms/core/ScreenWriter.h"

#include "platform/forms/core/Composition.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <span>

// Merges greedily, one area fewer each round, while `sizes` keeps the pixel count of the area at
// the same index. The results may overlap, as a joined rectangle can reach over a third area.
// `most` must be at least 1, because a last single area has no partner to go into.
QVarLengthArray<QRect, 8> FewAreas(const QRegion& region, qsizetype most)
{
    TAreas areas = JoinedAreas(region);
    if (areas.size() <= most)
        return areas;
    const auto pixels = [](int left, int top, int right, int bottom) {
        // Edges are inclusive, and the product is taken in 64 bits so that it cannot overflow an
        // int.
        return qint64{right - left + 1} * (bottom - top + 1);
    };
    QVarLengthArray<qint64, 64> sizes;
    for (const QRect& r : areas)
        sizes.append(pixels(r.left(), r.top(), r.right(), r.bottom()));
    // The smallest area goes into the one it adds the fewest pixels to.
    while (areas.size() > most) {
        const qsizetype smallest = std::min_element(sizes.begin(), sizes.end()) - sizes.begin();
        const QRect small = areas[smallest];
        qsizetype partner = -1;
        qint64 leastAdded = 0;
        for (qsizetype i = 0; i < areas.size(); ++i) {
            if (i == smallest)
                continue;
            const QRect& r = areas[i];
            // The growth is the joint bounding box less the candidate's own size: joining columns
            // 0 to 1 into columns 4 to 9 of the same row gives 10 pixels, 4 more than the 6 it
            // had.
            const qint64 added = pixels(std::min(r.left(), small.left()), std::min(r.top(), small.top()),
                                        std::max(r.right(), small.right()), std::max(r.bottom(), small.bottom()))
                - sizes[i];
            if (partner < 0 || added < leastAdded) {
                partner = i;
                leastAdded = added;
            }
        }
        QRect& into = areas[partner];
        into.setCoords(std::min(into.left(), small.left()), std::min(into.top(), small.top()),
                       std::max(into.right(), small.right()), std::max(into.bottom(), small.bottom()));
        sizes[partner] += leastAdded;
        // Removed only after the merge, since `into` refers into this list and removal shifts the
        // later indexes; both lists lose the same index to stay in step.
        areas.remove(smallest);
        sizes.remove(smallest);
    }
    return areas;
}

bool TScreenWriter::Mark(const QRect& area)
{
    const bool first = FUnpainted.isEmpty();
    FUnpainted += area;
    return first;
}

void TScreenWriter::Write(const QImage& pixels)
{
    if (!WriteDirect(pixels))
        Repaint();
    FUnpainted = QRegion();
}

void TScreenWriter::Repaint()
{
    // A scaled pixel may reach one beyond those of its 1 x place.
    QRegion area;
    for (const QRect& r : FUnpainted)
        area += r.adjusted(-1, -1, 1, 1);
    FWindow.update(area);
    FUnpainted = QRegion();
}

bool TScreenWriter::WriteDirect(const QImage& pixels)
{
    QBackingStore* store = FWindow.backingStore();
    QWindow* window = FWindow.windowHandle();
    // The copy uses the same coordinates for window, backing store and picture, so their sizes
    // must agree and the picture must be at 1 x.
    if (!store || !window || !FWindow.isVisible() || !window->isExposed() || store->size() != FWindow.size()
        || pixels.size() != FWindow.size() || pixels.devicePixelRatio() != 1)
        return false;
    // A popup menu or a dialog owned by the window is a window of its own.
    for (const QObject* child : FWindow.children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            return false;
    // The whole picture is composed: pixels beside the changed ones that a
    // joined rectangle takes along are those the window shows already.
    const QVarLengthArray<QRect, 8> areas = FewAreas(FUnpainted);
    QRegion written;
    for (const QRect& r : areas)
        written += r;
    store->beginPaint(written);
    // Qt guarantees the paint device only between beginPaint and endPaint.
    QPaintDevice* device = store->paintDevice();
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Opaque pixels are the same words in both formats.
    const bool sameWords = image && image->size() == pixels.size()
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied)
        && (pixels.format() == QImage::Format_RGB32 || pixels.format() == QImage::Format_ARGB32_Premultiplied);
    if (sameWords) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constBits());
        auto* to = reinterpret_cast<QRgb*>(image->bits());
        // Strides are counted in pixels to match the QRgb pointers, and each image has its own: a
        // line of 400 bytes is a stride of 100.
        const qsizetype fromStride = pixels.bytesPerLine() / qsizetype{sizeof(QRgb)};
        const qsizetype toStride = image->bytesPerLine() / qsizetype{sizeof(QRgb)};
        for (const QRect& r : areas)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(from + y * fromStride + r.left(), r.width(), to + y * toStride + r.left());
    } else {
        Draw(*device, pixels, written);
    }
    store->endPaint();
    // The backing store already holds the new pixels, so a flush can still show them when the
    // native writer returns false.
    if (!FNative.Put(FWindow, pixels, std::span<const QRect>(areas.data(), static_cast<std::size_t>(areas.size()))))
        store->flush(written, window);
    return true;
}

void TScreenWriter::Draw(QPaintDevice& device, const QImage& pixels, const QRegion& region)
{
    QPainter painter(&device);
    // Source mode replaces the target's pixels, alpha included, instead of blending over what was
    // there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (pixels.devicePixelRatio() == 1) {
        for (const QRect& r : region)
            painter.drawImage(r.topLeft(), pixels, r);
        return;
    }
    // The window's pixels at the screen's scale, one for one.
    painter.setClipRegion(region);
    // Qt sizes the picture by its device pixel ratio, so it is drawn whole from the origin and the
    // clip, in widget coordinates, limits it to the region.
    painter.drawImage(QPointF(0, 0), pixels);
}
