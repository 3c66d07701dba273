/*
 * Holds the state that controls share and calls a virtual hook once a change has been stored, so
 * that derived kinds can react. Sizes and moves made here go through SetBounds, except TakeBounds,
 * which only records. An automatic size is either applied at once or remembered in FSizePending
 * until DoAllAutoSize takes it. Font and colour are pulled from the parent while their flags are
 * on.
 */
#include "platform/controls/TControl.h"

TControl::TControl(TObject* owner) : FOwner(owner)
{
    FFont.OnChange = [this](TObject*) {
        if (!FTakingParentFont)
            FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl()
{
    // The host is told directly, without ParentChanged: a virtual call from here would no longer
    // reach a derived class. One that needs the hook must leave its parent in its own destructor,
    // as TGraphicControl does.
    if (FParent)
        FParent->RemoveControl(*this);
}

void TControl::SetParent(TControlHost* parent)
{
    if (parent == FParent)
        return;
    TControlHost* const before = FParent;
    if (before)
        before->RemoveControl(*this);
    // The old host has let go before the new parent is stored, and InsertControl already sees the
    // new one.
    FParent = parent;
    if (FParent) {
        FParent->InsertControl(*this);
        ParentFontChanged();
        ParentColorChanged();
    }
    ParentChanged(before);
    // A size left pending on a host being created is taken on one that is not.
    if (FSizePending && !AutoSizeDelayed())
        DoAllAutoSize();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Cleared before the comparison, so that even setting the same bounds drops a pending size.
    FSizePending = false;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
        return;
    const TRect before = BoundsRect();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged(before);
}

void TControl::SetLeft(int left)
{
    MoveTo(left, FTop);
}

void TControl::SetTop(int top)
{
    MoveTo(FLeft, top);
}

void TControl::MoveTo(int left, int top)
{
    // The size depends on the place only where it keeps the right edge.
    if (left != FLeft && AutoSizeKeepsRightEdge() && FSizePending) {
        // The pending size is taken at the old place first. Taken after the move, it would hold
        // the moved right edge and shift the control away from the left just asked for.
        FSizePending = false;
        ApplyAutoSize();
    }
    // SetBounds clears the flag, so a size still pending is put back afterwards.
    const bool pending = FSizePending;
    SetBounds(left, top, FWidth, FHeight);
    FSizePending = pending;
}

void TControl::TakeBounds(int left, int top, int width, int height)
{
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    VisibleChanged();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    EnabledChanged();
}

void TControl::SetAutoSize(bool autoSize)
{
    if (autoSize == FAutoSize)
        return;
    FAutoSize = autoSize;
    FSizePending = false;
    AdjustSize();
}

void TControl::AdjustSize()
{
    if (!FAutoSize)
        return;
    if (AutoSizeDelayed())
        FSizePending = true;
    else
        ApplyAutoSize();
}

void TControl::EnableAutoSizing()
{
    // Calls nest: two disables need two enables, and a surplus enable does nothing. If a host
    // still delays, the size stays pending.
    if (FAutoSizingLockCount > 0 && --FAutoSizingLockCount == 0 && !AutoSizeDelayed())
        DoAllAutoSize();
}

bool TControl::AutoSizeDelayed() const
{
    return FAutoSizingLockCount > 0 || (FParent && FParent->ControlsAutoSizeDelayed());
}

void TControl::DoAllAutoSize()
{
    if (!FSizePending)
        return;
    FSizePending = false;
    ApplyAutoSize();
}

void TControl::ApplyAutoSize()
{
    int width = FWidth;
    int height = FHeight;
    if (!CanAutoSize(width, height))
        return;
    // Growing from 40 to 60 at left 100 moves left to 80, and the right edge stays at 140.
    const int left = AutoSizeKeepsRightEdge() ? FLeft + FWidth - width : FLeft;
    SetBounds(left, FTop, width, height);
}

bool TControl::CanAutoSize(int&, int&)
{
    return false;
}

void TControl::SetParentFont(bool parentFont)
{
    FParentFont = parentFont;
    ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!FParentFont || !FParent)
        return;
    // Without this flag the OnChange handler would take the assignment for the control's own
    // change and turn ParentFont off.
    FTakingParentFont = true;
    FFont.Assign(FParent->HostFont());
    FTakingParentFont = false;
}

void TControl::SetColor(TColor color)
{
    FParentColor = false;
    if (color == FColor)
        return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor)
{
    FParentColor = parentColor;
    ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!FParentColor || !FParent)
        return;
    const TColor color = FParent->HostColor();
    if (color == FColor)
        return;
    // Stored directly, because SetColor would turn ParentColor off.
    FColor = color;
    ColorChanged();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}
