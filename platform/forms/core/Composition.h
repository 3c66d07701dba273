#pragma once
// The composition core of every control that holds graphic controls (a
// form, a tab page, a group box, a panel): a back buffer of the control's
// client size and the part of it to compose again. Composing fills that part
// with the container's own look and paints the visible graphic controls that
// meet it over it, in their stacking order, bottom first. Windowed children
// are Qt widgets and paint over the result by themselves.
#include "platform/controls/TGraphicControl.h"

#include <QImage>
#include <QRegion>
#include <QVarLengthArray>

#include <QSize>

#include <functional>
#include <vector>

// The rectangles of a region, with those that go on straight down from one
// band of the region to the next joined into one. QRegion cuts every
// rectangle where another one starts or ends beside it: at the clock's
// minute turn the new time's cell cuts the ring's areas beside it, and each
// piece would be composed and sent as an area of its own.
using TAreas = QVarLengthArray<QRect, 8>;
TAreas JoinedAreas(const QRegion& region);

class TComposition final {
public:
    // Paints the container's own look within an area of the back buffer.
    using TPaintLook = std::function<void(QImage& surface, const QRect& area)>;
    // Paints the layers above the look within clip (by default the graphic
    // controls, see PaintControls).
    using TPaintLayers = std::function<void(QImage& surface, const TRect& clip)>;

    TComposition(TPaintLook look, TPaintLayers layers);

    // The back buffer follows the container's size; a new size makes all of
    // it to be composed.
    void SetSize(QSize size);
    QSize Size() const { return FSurface.size(); }

    // Marks a part to compose again; false when the part lies outside. A
    // released back buffer is composed as a whole when it is next needed, so
    // any part counts.
    bool Invalidate(const QRect& area);
    void InvalidateAll() { Invalidate(QRect(QPoint(0, 0), FSurface.size())); }
    // The part marked to compose again.
    const QRegion& Dirty() const { return FDirty; }

    // Composes what is marked; returns that part. Controls may invalidate
    // while they paint: that marks the next round.
    QRegion Compose();

    // Gives the back buffer's memory back while nothing shows it (a hidden
    // dialog); the next SetSize makes it anew and composes all of it.
    void Release();

    QImage& Surface() { return FSurface; }
    const QImage& Surface() const { return FSurface; }

    // Paints the visible controls of `controls` that meet clip, bottom first;
    // a control that fails to paint is reported and the others still paint.
    static void PaintControls(const std::vector<TGraphicControl*>& controls, QImage& surface, const TRect& clip);

private:
    TPaintLook FPaintLook;
    TPaintLayers FPaintLayers;
    QImage FSurface;
    // A region, not one bounding rectangle: a clock tick changes a few small
    // areas far apart.
    QRegion FDirty;
    bool FComposing = false;
};
