#include "platform/forms/Composition.h"

#include "platform/forms/TApplication.h"

#include <QPainter>

#include <functional>
#include <utility>

TComposition::TComposition(TPaintLook look, TPaintLayers layers)
    : FPaintLook(std::move(look)), FPaintLayers(std::move(layers))
{
}

void TComposition::SetSize(QSize size)
{
    if (size == FSurface.size())
        return;
    FSurface = QImage(size, QImage::Format_RGB32);
    FDirty = QRegion(QRect(QPoint(0, 0), size));
}

void TComposition::Release()
{
    FSurface = QImage();
    FDirty = QRegion();
}

bool TComposition::Invalidate(const QRect& area)
{
    if (FSurface.isNull())
        return !area.isEmpty();
    const QRect inside = area.intersected(QRect(QPoint(0, 0), FSurface.size()));
    if (inside.isEmpty())
        return false;
    FDirty += inside;
    return true;
}

QRegion TComposition::Compose()
{
    // A control that asks for the picture while it paints gets it as it
    // stands: what is marked is composed by the round under way.
    if (FComposing)
        return {};
    struct TComposing {
        bool& Flag;
        ~TComposing() { Flag = false; }
    } composing{FComposing = true};
    const TPaintHold hold;
    QRegion dirty = std::exchange(FDirty, QRegion());
    for (const QRect& r : dirty) {
        FPaintLook(FSurface, r);
        FPaintLayers(FSurface, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    }
    return dirty;
}

void TComposition::PaintControls(const std::vector<TGraphicControl*>& controls, QImage& surface, const TRect& clip)
{
    for (TGraphicControl* control : controls) {
        if (!control->Visible() || IntersectRect(control->BoundsRect(), clip).IsEmpty()
            || control->PaintsNothingIn(clip))
            continue;
        // Passed by reference, the paint call needs no heap copy of its
        // captures, as one for each control and rectangle would.
        auto paint = [&] { control->PaintOn(surface, clip); };
        Application->Guard(std::ref(paint));
    }
}

void TComposition::DrawOn(QPaintDevice& device, const QImage& surface, const QRegion& region)
{
    QPainter painter(&device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : region)
        painter.drawImage(r.topLeft(), surface, r);
}
