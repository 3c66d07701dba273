#pragma once
// A shape: a graphic control that draws a rectangle (or the largest square
// centred in it) over its own rectangle, outlined with its pen and filled
// with its brush, by the canvas's Rectangle rules. A pen wider than one
// pixel is drawn inside the rectangle, as that many one-pixel outlines. Every
// change of the shape, its pen or its brush repaints it.
#include "platform/controls/TGraphicControl.h"
#include "platform/graphics/TCanvas.h"

enum TShapeType { stRectangle, stSquare };

class TShapePen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    // Pixels; 0 draws as 1, as on the platform.
    int Width() const { return FWidth; }
    void SetWidth(int width);

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clBlack;
    int FWidth = 1;
};

class TShapeBrush {
public:
    TColor Color() const { return FColor; }
    // Giving a clear brush a colour makes it solid, as on the platform.
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);

    TNotifyEvent OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TShape final : public TGraphicControl {
public:
    explicit TShape(TObject* owner = nullptr);

    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType shape);
    TShapePen& Pen() { return FPen; }
    const TShapePen& Pen() const { return FPen; }
    TShapeBrush& Brush() { return FBrush; }
    const TShapeBrush& Brush() const { return FBrush; }

protected:
    void Paint() override;

private:
    // The rectangle the shape is drawn in, in control coordinates.
    TRect ShapeRect() const;

    TShapeType FShape = stRectangle;
    TShapePen FPen;
    TShapeBrush FBrush;
};
