#pragma once
// The base of the controls that have no window of their own: they paint
// themselves on their parent's surface (its composition buffer) and take the
// mouse events that the parent passes on.
#include "platform/controls/TControl.h"
#include "platform/graphics/TCanvas.h"

#include <QImage>

#include <memory>
#include <vector>

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TObject* owner = nullptr) : TControl(owner) { }
    ~TGraphicControl() override;

    // Asks the parent to repaint the control's rectangle later (only while
    // the control is visible or at design time).
    void Invalidate() override;
    // The same for the part of the control within rect (control coordinates).
    void InvalidateRect(const TRect& rect);
    // Paints what is marked for repainting now.
    void Update();
    // Invalidate, then Update.
    void Repaint();

    // The control's canvas: it draws on the parent's surface with (0, 0) at
    // the control's top-left corner, clipped to the control's rectangle.
    TCanvas& Canvas();

    // For the parent: paints the control onto surface (the parent's client
    // area) within clip (parent coordinates).
    void PaintOn(QImage& surface, const TRect& clip);
    // For the parent on a screen of a scale above 1: paints the control onto
    // surface (the parent's client area at that scale, Format_RGB32) within
    // clip (the surface's pixels), with the control's pixels at that scale.
    // False when the control cannot: the parent then shows its picture at
    // 1 x, scaled.
    virtual bool PaintScaled(QImage& surface, double scale, const QRect& clip);

protected:
    // Draws the control on Canvas().
    virtual void Paint() { }

    void BoundsChanged(const TRect& before) override;
    void VisibleChanged() override;
    void EnabledChanged() override { Invalidate(); }
    void ParentChanged(TControlHost* before) override;

private:
    // Points the canvas at the surface given, or the parent's own one.
    void AimCanvas(QImage* surface, const TRect& clip);
    bool Shows() const;

    std::unique_ptr<TCanvas> FCanvas;
    // The surface of the paint under way, if any.
    QImage* FPaintSurface = nullptr;
    TRect FPaintClip;
};
