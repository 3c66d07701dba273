/*
 * Keeps a control's place on its host and turns state changes into repaint requests there. Setters
 * that find a difference mark rectangles through the host's InvalidateRect; the drawing comes
 * later, when PaintOn sets the surface and clip that Canvas uses while Paint runs. The mouse
 * methods here only forward to handlers that are set.
 */
#include "platform/graphics/TGraphicControl.h"

TGraphicControl::~TGraphicControl()
{
    if (FParent)
        FParent->RemoveControl(*this);
}

void TGraphicControl::SetParent(TControlHost* parent)
{
    if (parent == FParent)
        return;
    if (FParent) {
        // Done while FParent is still the old host, so the area the control leaves gets repainted.
        Invalidate();
        FParent->RemoveControl(*this);
    }
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(*this);
        Invalidate();
    }
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    // Invalidate reads the current bounds, so it runs both before and after they change.
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    Invalidate();
}

void TGraphicControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    // The rectangle is repainted either way: what the control covered, or
    // the control that now shows.
    FVisible = visible;
    // Invalidate would skip a control just hidden, so the host is asked directly.
    if (FParent)
        FParent->InvalidateRect(BoundsRect());
}

void TGraphicControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    Invalidate();
}

void TGraphicControl::SetAutoSize(bool autoSize)
{
    if (autoSize == FAutoSize)
        return;
    FAutoSize = autoSize;
    AdjustSize();
}

void TGraphicControl::AdjustSize()
{
    int width = FWidth;
    int height = FHeight;
    if (FAutoSize && CanAutoSize(width, height))
        SetBounds(FLeft, FTop, width, height);
}

bool TGraphicControl::CanAutoSize(int&, int&)
{
    return false;
}

void TGraphicControl::Invalidate()
{
    if (FParent && (FVisible || FComponentState.Contains(csDesigning)))
        FParent->InvalidateRect(BoundsRect());
}

void TGraphicControl::InvalidateRect(const TRect& rect)
{
    // Clipping comes before the shift to host coordinates: for a 50 by 30 control at (10, 20), x
    // 40 to 70 is cut to 40 to 50 and becomes 50 to 60 on the host.
    const TRect part = IntersectRect(rect, ClientRect());
    if (FParent && !part.IsEmpty() && (FVisible || FComponentState.Contains(csDesigning)))
        FParent->InvalidateRect(OffsetRect(part, FLeft, FTop));
}

void TGraphicControl::Update()
{
    if (FParent)
        FParent->UpdateNow();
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
    FCanvas->SetSurface(surface, Point(FLeft, FTop), IntersectRect(BoundsRect(), clip));
}

TCanvas& TGraphicControl::Canvas()
{
    // Each call aims the canvas again, since the surface and bounds may have changed. The surface
    // of a running paint goes first, then the host's; with neither, the canvas gets none, yet
    // still exists to be returned.
    if (FPaintSurface)
        AimCanvas(FPaintSurface, FPaintClip);
    else if (QImage* surface = FParent ? FParent->Surface() : nullptr)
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
        // Runs even if Paint throws, so no pointer to a finished paint's surface remains.
        ~TRestore()
        {
            Control.FPaintSurface = Surface;
            Control.FPaintClip = Clip;
        }
    } restore{*this, savedSurface, savedClip};
    Paint();
}

void TGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TGraphicControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TGraphicControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TGraphicControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}
