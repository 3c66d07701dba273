#pragma once
// The base of the controls that have no window of their own: they paint
// themselves on their host's surface (the form's composition buffer) and
// take mouse events that the host passes on. The host is whatever the forms
// layer makes of a form or panel; it implements TControlHost.
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TSet.h"
#include "platform/graphics/Types.h"
#include "platform/system/Classes.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

class TGraphicControl;
// The forms layer's popup menu; a control only keeps a pointer to it.
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlStyleItem { csOpaque, csReplicatable };
using TControlStyle = TSet<TControlStyleItem>;

enum TComponentStateItem { csDesigning, csLoading };
using TComponentState = TSet<TComponentStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// What a control needs of the window it sits on. Rectangles and points are
// in the host's client coordinates. A host that is destroyed before its
// controls takes each of them off itself first (SetParent(nullptr)).
class TControlHost {
public:
    virtual ~TControlHost() = default;

    // A control joins or leaves the host: the host paints its controls in the
    // order they joined, bottom first, and passes mouse events to them.
    virtual void InsertControl(TGraphicControl& control) = 0;
    virtual void RemoveControl(TGraphicControl& control) = 0;

    // Marks a rectangle to be repainted later.
    virtual void InvalidateRect(const TRect& rect) = 0;
    // Paints every marked rectangle at once; each control whose rectangle
    // meets one is painted through TGraphicControl::PaintOn.
    virtual void UpdateNow() = 0;
    // The composition back buffer (Format_RGB32, the host's client size), or
    // nullptr when there is none yet. Controls that paint outside a paint of
    // the host draw on it.
    virtual QImage* Surface() = 0;

    // Whether the host's form is the active window and has its window.
    virtual bool FormActive() const = 0;
    // A palette change for the form (the platform's WM_QUERYNEWPALETTE):
    // handled at once, or posted to be handled later. On a true-colour
    // display both come down to repainting.
    virtual void SendPaletteMessage() = 0;
    virtual void PostPaletteMessage() = 0;
};

class TGraphicControl : public TObject {
public:
    explicit TGraphicControl(TObject* owner = nullptr) : FOwner(owner) {}
    ~TGraphicControl() override;

    TObject* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }

    // The host the control sits on; the control joins it (and leaves the
    // one before).
    TControlHost* Parent() const { return FParent; }
    void SetParent(TControlHost* parent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
    void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
    void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
    void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
    // Moves and sizes the control; the old and the new rectangle are repainted.
    virtual void SetBounds(int left, int top, int width, int height);
    // The rectangle in the host's coordinates, and (0, 0, Width, Height).
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // With AutoSize on, the control takes the size that CanAutoSize proposes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align) { FAlign = align; }

    TControlStyle& ControlStyle() { return FControlStyle; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    TComponentState& ComponentState() { return FComponentState; }
    TComponentState ComponentState() const { return FComponentState; }

    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }

    // Asks the host to repaint the control's rectangle later (only while the
    // control is visible or at design time).
    void Invalidate();
    // The same for the part of the control within rect (control coordinates).
    void InvalidateRect(const TRect& rect);
    // Paints what is marked for repainting now.
    void Update();
    // Invalidate, then Update.
    void Repaint();

    // The control's canvas: it draws on the host's surface with (0, 0) at the
    // control's top-left corner, clipped to the control's rectangle.
    TCanvas& Canvas();

    // For the host: paints the control onto surface (the host's client area)
    // within clip (host coordinates).
    void PaintOn(QImage& surface, const TRect& clip);

    // Mouse events, in control coordinates, as the host passes them on.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The pointer entered or left the control (the platform's component messages).
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // Proposes a size for AutoSize; false keeps the current size.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    // Draws the control on Canvas().
    virtual void Paint() {}
    // Applies AutoSize.
    void AdjustSize();

private:
    // Points the canvas at the surface given, or the host's own one.
    void AimCanvas(QImage* surface, const TRect& clip);

    TObject* FOwner;
    std::string FName;
    TControlHost* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    bool FAutoSize = false;
    TAlign FAlign = alNone;
    TControlStyle FControlStyle;
    TComponentState FComponentState;
    TPopupMenu* FPopupMenu = nullptr;
    std::unique_ptr<TCanvas> FCanvas;
    // The surface of the paint under way, if any.
    QImage* FPaintSurface = nullptr;
    TRect FPaintClip;
};
