#include "platform/forms/core/Composition.h"

#include "platform/forms/core/TApplication.h"

#include <algorithm>
#include <functional>
#include <utility>

TAreas JoinedAreas(const QRegion& region)
{
    TAreas areas;
    if (region.rectCount() <= 1) {
        if (!region.isEmpty())
            areas.append(region.boundingRect());
        return areas;
    }
    // The areas that end just above the band being read, and those of that band.
    QVarLengthArray<qsizetype, 16> above;
    QVarLengthArray<qsizetype, 16> band;
    int bandTop = 0;
    for (const QRect& r : region) {
        if (band.isEmpty() || r.top() != bandTop) {
            above = band;
            band.clear();
            if (!above.isEmpty() && areas[above.front()].bottom() + 1 != r.top())
                above.clear();
            bandTop = r.top();
        }
        const auto continued = std::find_if(above.begin(), above.end(), [&](qsizetype i) {
            return areas[i].left() == r.left() && areas[i].right() == r.right();
        });
        if (continued != above.end()) {
            areas[*continued].setBottom(r.bottom());
            band.append(*continued);
        } else {
            band.append(areas.size());
            areas.append(r);
        }
    }
    return areas;
}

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
    QRegion dirty = std::exchange(FDirty, QRegion());
    for (const QRect& r : JoinedAreas(dirty)) {
        FPaintLook(FSurface, r);
        FPaintLayers(FSurface, Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    }
    return dirty;
}

void TComposition::PaintControls(const std::vector<TGraphicControl*>& controls, QImage& surface, const TRect& clip)
{
    for (TGraphicControl* control : controls) {
        if (!control->Visible() || IntersectRect(control->BoundsRect(), clip).IsEmpty())
            continue;
        // Passed by reference, the paint call needs no heap copy of its
        // captures, as one for each control and rectangle would.
        auto paint = [&] { control->PaintOn(surface, clip); };
        Application->Guard(std::ref(paint));
    }
}
