#pragma once
// A drawing surface with the graphics device interface's rules, pixel-exact
// and without antialiasing: rectangles exclude their right and bottom edge,
// copies stretch by the nearest pixel, and everything is clipped to the
// target. A canvas draws either on a bitmap, which every drawing operation
// marks changed, or (for a control) on its host's surface, shifted by the
// control's origin and clipped to the control's rectangle.
#include "platform/graphics/TColor.h"
#include "platform/graphics/Types.h"

#include <QImage>

#include <functional>
#include <optional>

class TBitmap;
class TGraphic;

enum TPenStyle { psSolid, psDash, psClear };
enum TBrushStyle { bsSolid, bsClear };

// A one-pixel pen. A dashed pen draws 18 pixels and leaves 6; with a solid
// brush the gaps take the brush's colour, with a clear brush they stay.
class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style) { FStyle = style; }
    int Width() const { return 1; }

private:
    TColor FColor = clBlack;
    TPenStyle FStyle = psSolid;
};

class TBrush {
public:
    TColor Color() const { return FColor; }
    // Giving a clear brush a colour makes it solid, as on the platform.
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style) { FStyle = style; }

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};

class TCanvas {
public:
    // A canvas with no target yet; it draws nothing until SetSurface.
    TCanvas() = default;
    // The canvas of a bitmap (TBitmap::Canvas makes it).
    explicit TCanvas(TBitmap& bitmap) : FBitmap(&bitmap) { }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }

    // The colour at a point; -1 (the platform's invalid colour) outside the clip.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);

    // Outlines (x1, y1)-(x2, y2) with the pen and fills the inside with the
    // brush; right and bottom are excluded, the corners are put in order
    // first. Without a pen the filled area is one pixel smaller to the right
    // and at the bottom.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    // Fills the rectangle with the brush, right and bottom excluded; nothing
    // with a clear brush or when right <= left or bottom <= top.
    void FillRect(const TRect& rect);

    // Copies the source rectangle of source onto dest, stretching or shrinking
    // by the nearest pixel when the sizes differ, and mirroring when the
    // widths (or heights) have opposite signs. Source pixels outside the
    // source leave the destination as it is.
    void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
    // Draws a graphic at its own size with its top-left corner at (x, y), or
    // stretched into rect; a transparent graphic leaves out its transparent
    // colour. Nothing happens for nullptr or an empty graphic.
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& rect, const TGraphic* graphic);

    // The part of the canvas that drawing can reach, in canvas coordinates.
    TRect ClipRect() const;

    // For the platform layer. A canvas on a host's surface: canvas point
    // (0, 0) is surface point origin, and nothing outside clip (surface
    // coordinates) is drawn. nullptr takes the surface away.
    void SetSurface(QImage* surface, TPoint origin, const TRect& clip);
    // Draws sourceRect of image stretched onto dest (canvas coordinates),
    // leaving out the pixels of colour key when one is given.
    // Pixels of alpha 0 in a Format_ARGB32 image are masked out. Does not
    // mark the bitmap changed: the operation that calls it does.
    void DrawImage(const TRect& dest, const QImage& image, const TRect& sourceRect, std::optional<QRgb> key);
    // Marks the target bitmap changed (nothing for a surface): all of it, or
    // only the part of `area` (canvas coordinates, corners in any order) that
    // lies on it.
    void Changed();
    void Changed(const TRect& area);
    // For the platform layer: on a bitmap with scaled pictures (TBitmap::
    // SetScaledImage), draws what `scaledSource` gives for each scale at the
    // scaled place of area's top-left corner, over the pixels brought over
    // from the drawing just made; pixels of alpha 0 leave them. Call it
    // after the drawing, before Changed.
    void DrawOnScaled(const TRect& area, const std::function<QImage(double scale)>& scaledSource);

private:
    // The image drawn on, its origin and clip in image coordinates.
    QImage* Target();
    const QImage* Target() const;
    TPoint Origin() const;
    TRect Clip() const;
    // Fills a rectangle in image coordinates, clipped.
    void FillImageRect(QImage& image, TRect rect, QRgb colour);
    void DashedOutline(QImage& image, const TRect& rect, QRgb pen, std::optional<QRgb> gap);

    TBitmap* FBitmap = nullptr;
    QImage* FSurface = nullptr;
    TPoint FOrigin;
    TRect FSurfaceClip;
    TPen FPen;
    TBrush FBrush;
};
