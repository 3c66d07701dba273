#include "platform/forms/core/ScreenWriter.h"

#include "platform/forms/core/Composition.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

bool TScreenWriter::Mark(const QRect& area)
{
    const bool first = FUnpainted.isEmpty();
    FUnpainted += area;
    return first;
}

QRegion TScreenWriter::Take()
{
    return std::exchange(FUnpainted, QRegion());
}

bool TScreenWriter::Write(const QImage& surface, const QRegion& changed)
{
    QBackingStore* store = FWindow.backingStore();
    QWindow* window = FWindow.windowHandle();
    if (!store || !window || !FWindow.isVisible() || !window->isExposed() || store->size() != FWindow.size()
        || surface.size() != FWindow.size())
        return false;
    // A popup menu or a dialog owned by the window is a window of its own.
    for (const QObject* child : FWindow.children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            return false;
    store->beginPaint(changed);
    QPaintDevice* device = store->paintDevice();
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    // Composed pixels are opaque: as words they are the same in both formats.
    const bool sameWords = image && image->size() == surface.size()
        && (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied);
    if (sameWords) {
        // Rows found from the first one: a scanLine call a row cost a
        // minute turn's many short rows about 20 k instructions.
        const auto* from = reinterpret_cast<const QRgb*>(surface.constBits());
        auto* to = reinterpret_cast<QRgb*>(image->bits());
        const qsizetype fromStride = surface.bytesPerLine() / qsizetype{sizeof(QRgb)};
        const qsizetype toStride = image->bytesPerLine() / qsizetype{sizeof(QRgb)};
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::copy_n(from + y * fromStride + r.left(), r.width(), to + y * toStride + r.left());
    } else {
        TComposition::DrawOn(*device, surface, changed);
    }
    store->endPaint();
    // The screen gets the pixels the short way where it can.
    if (!FNative.Put(FWindow, surface, changed))
        store->flush(changed, window);
    return true;
}
