/*
 * Brings the changed parts of a composed picture to a window. Mark gathers them in FUnpainted;
 * Write copies them into the window's backing store and sends them out, or leaves them to an
 * ordinary Qt repaint where the direct way does not apply. Either way FUnpainted ends empty, so
 * the next Mark counts as the first again.
 */
#include "platform/forms/ScreenWriter.h"

#include "platform/forms/Composition.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <span>

// Replaces two areas at a time by their bounding rectangle until no more than `most` are left.
// `most` must be at least 1, as a single area has no partner to join.
QVarLengthArray<QRect, 8> FewAreas(const QRegion& region, qsizetype most)
{
    TAreas areas = JoinedAreas(region);
    const auto area = [](const QRect& r) { return qint64{r.width()} * r.height(); };
    while (areas.size() > most) {
        qsizetype first = 0;
        qsizetype second = 1;
        qint64 leastAdded = -1;
        for (qsizetype i = 0; i < areas.size(); ++i)
            for (qsizetype j = i + 1; j < areas.size(); ++j) {
                // The pixels that joining would add. For 10 x 10 areas at x 0, 12 and 100 in one
                // row, the first two add 220 - 200 = 20, the outer two 900 and the last two 780,
                // so the first two are joined.
                const qint64 added = area(areas[i].united(areas[j])) - area(areas[i]) - area(areas[j]);
                if (leastAdded < 0 || added < leastAdded) {
                    leastAdded = added;
                    first = i;
                    second = j;
                }
            }
        areas[first] = areas[first].united(areas[second]);
        // `second` is greater than `first`, so the removal does not shift the joined area.
        areas.remove(second);
    }
    return areas;
}

// Returns true when nothing was waiting before, which tells the caller that a new round of changes
// begins.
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

// Each refusal comes before the backing store is touched, so Write can still fall back to Repaint.
bool TScreenWriter::WriteDirect(const QImage& pixels)
{
    QBackingStore* store = FWindow.backingStore();
    QWindow* window = FWindow.windowHandle();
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
    // The paint device is fetched only after beginPaint, which may replace the store's buffer.
    store->beginPaint(written);
    QPaintDevice* device = store->paintDevice();
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Opaque pixels are the same words in both formats.
    const bool sameWords = image && image->size() == pixels.size()
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied)
        && (pixels.format() == QImage::Format_RGB32 || pixels.format() == QImage::Format_ARGB32_Premultiplied);
    if (sameWords) {
        const auto* from = reinterpret_cast<const QRgb*>(pixels.constBits());
        auto* to = reinterpret_cast<QRgb*>(image->bits());
        // Strides count pixels, not bytes: a 400-byte row is 100 pixels, so pixel (5, 2) lies at 2
        // * 100 + 5 = 205.
        const qsizetype fromStride = pixels.bytesPerLine() / qsizetype{sizeof(QRgb)};
        const qsizetype toStride = image->bytesPerLine() / qsizetype{sizeof(QRgb)};
        for (const QRect& r : areas)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(from + y * fromStride + r.left(), r.width(), to + y * toStride + r.left());
    } else {
        Draw(*device, pixels, written);
    }
    store->endPaint();
    // The store was updated first, so it holds the same picture even when the native writer sends
    // the pixels and no flush follows.
    if (!FNative.Put(FWindow, pixels, std::span<const QRect>(areas.data(), static_cast<std::size_t>(areas.size()))))
        store->flush(written, window);
    return true;
}

void TScreenWriter::Draw(QPaintDevice& device, const QImage& pixels, const QRegion& region)
{
    QPainter painter(&device);
    // Source mode overwrites the device's pixels, alpha included, instead of blending with the old
    // ones.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (pixels.devicePixelRatio() == 1) {
        for (const QRect& r : region)
            painter.drawImage(r.topLeft(), pixels, r);
        return;
    }
    // The window's pixels at the screen's scale, one for one.
    painter.setClipRegion(region);
    painter.drawImage(QPointF(0, 0), pixels);
}
