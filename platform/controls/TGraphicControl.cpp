#include "platform/controls/TGraphicControl.h"

#include <utility>

TGraphicControl::~TGraphicControl()
{
    // Leaves the parent while this is still a graphic control, so the parent
    // repaints the rectangle it covered.
    SetParent(nullptr);
}

bool TGraphicControl::Shows() const
{
    return Visible() || ComponentState().Contains(csDesigning);
}

// Invalidating takes no pending size: what the control covered is its
// current rectangle, and taking the size invalidates the rectangle it comes
// to (BoundsChanged).

void TGraphicControl::ParentChanged(TControlHost* before)
{
    if (before && Shows())
        before->InvalidateRect(BoundsRect());
    Invalidate();
}

void TGraphicControl::BoundsChanged(const TRect& before)
{
    if (Parent() && Shows()) {
        Parent()->InvalidateRect(before);
        Parent()->InvalidateRect(BoundsRect());
    }
}

void TGraphicControl::VisibleChanged()
{
    // The rectangle is repainted either way: what the control covered, or
    // the control that now shows.
    if (Parent())
        Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::Invalidate()
{
    if (Parent() && Shows())
        Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::InvalidateRect(const TRect& rect)
{
    const TRect bounds = BoundsRect();
    const TRect part = IntersectRect(rect, Rect(0, 0, bounds.Width(), bounds.Height()));
    if (Parent() && !part.IsEmpty() && Shows())
        Parent()->InvalidateRect(OffsetRect(part, bounds.Left, bounds.Top));
}

void TGraphicControl::Update()
{
    if (Parent())
        Parent()->UpdateNow();
}

void TGraphicControl::Repaint()
{
    Invalidate();
    Update();
}

void TGraphicControl::AimCanvas(QImage* surface, const TRect& clip)
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>();
    FCanvas->SetSurface(surface, Point(Left(), Top()), IntersectRect(BoundsRect(), clip));
}

TCanvas& TGraphicControl::Canvas()
{
    if (FPaintSurface)
        AimCanvas(FPaintSurface, FPaintClip);
    else if (QImage* surface = Parent() ? Parent()->Surface() : nullptr)
        AimCanvas(surface, Rect(0, 0, surface->width(), surface->height()));
    else
        AimCanvas(nullptr, TRect{});
    return *FCanvas;
}

void TGraphicControl::PaintOn(QImage& surface, const TRect& clip)
{
    // Nested paints (a control painting another) keep their own surface.
    QImage* const savedSurface = FPaintSurface;
    const TRect savedClip = FPaintClip;
    FPaintSurface = &surface;
    FPaintClip = clip;
    struct TRestore {
        TGraphicControl& Control;
        QImage* Surface;
        TRect Clip;
        ~TRestore()
        {
            Control.FPaintSurface = Surface;
            Control.FPaintClip = Clip;
        }
    } restore{*this, savedSurface, savedClip};
    Paint();
}

bool TGraphicControl::PaintScaled(QImage&, double, const QRect&)
{
    return false;
}
