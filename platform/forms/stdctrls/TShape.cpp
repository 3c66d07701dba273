/*
 * Draws a rectangle or a centred square with a pen and a brush that the shape owns. Their setters
 * store a changed value and call OnChange, which the shape's constructor ties to Invalidate; Paint
 * later copies the stored values to the canvas. Replacing either OnChange would cut that pen or
 * brush off from repainting.
 */
#include "platform/forms/stdctrls/TShape.h"

#include <algorithm>

void TShapePen::SetColor(TColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TShapePen::SetWidth(int width)
{
    width = std::max(width, 0);
    if (width == FWidth)
        return;
    FWidth = width;
    Changed();
}

void TShapePen::Changed()
{
    if (OnChange)
        OnChange(nullptr);
}

void TShapeBrush::SetColor(TColor color)
{
    // A clear brush given the colour it already has still goes on, as it must turn solid.
    if (color == FColor && FStyle == bsSolid)
        return;
    FColor = color;
    FStyle = bsSolid;
    Changed();
}

void TShapeBrush::SetStyle(TBrushStyle style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TShapeBrush::Changed()
{
    if (OnChange)
        OnChange(nullptr);
}

TShape::TShape(TObject* owner) : TGraphicControl(owner)
{
    ControlStyle().Include(csReplicatable);
    FPen.OnChange = [this](TObject*) { Invalidate(); };
    FBrush.OnChange = [this](TObject*) { Invalidate(); };
    SetBounds(0, 0, 65, 65);
}

void TShape::SetShape(TShapeType shape)
{
    if (shape == FShape)
        return;
    FShape = shape;
    Invalidate();
}

TRect TShape::ShapeRect() const
{
    if (FShape == stSquare) {
        const int side = std::min(Width(), Height());
        // Halving drops the odd pixel: 65 by 40 gives a side of 40 at left 12, with 13 pixels free
        // on the right.
        return Bounds((Width() - side) / 2, (Height() - side) / 2, side, side);
    }
    return ClientRect();
}

void TShape::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Pen().SetColor(FPen.Color());
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetColor(FBrush.Color());
    canvas.Brush().SetStyle(FBrush.Style());
    const TRect r = ShapeRect();
    canvas.Rectangle(r);
    // The further pixels of a wide pen, each one inside the one before.
    canvas.Brush().SetStyle(bsClear);
    // The clear brush keeps these outlines from filling over the ones before. A height of 6 stops
    // a wide pen after inset 2, before the rectangle would be empty.
    for (int inset = 1; inset < FPen.Width() && 2 * inset < std::min(r.Width(), r.Height()); ++inset)
        canvas.Rectangle(r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset);
}
