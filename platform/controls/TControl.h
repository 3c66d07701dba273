#pragma once
// The base of every control: its place on its parent, visibility, enabling,
// font and colour (taken from the parent unless set), the popup menu it
// opens, and its mouse events. Graphic controls (no window of their own) and
// windowed controls derive from it; the parent is a TControlHost.
#include "platform/controls/TControlHost.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TSet.h"
#include "platform/graphics/Types.h"
#include "platform/system/Classes.h"

#include <functional>
#include <string>

class TPopupMenuBase;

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

class TControl : public TObject {
public:
    explicit TControl(TObject* owner = nullptr);
    ~TControl() override;

    TObject* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }

    // The control it sits on; the control joins it (and leaves the one before).
    TControlHost* Parent() const { return FParent; }
    void SetParent(TControlHost* parent);

    // The place and size, as they are.
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A move keeps a size that AutoSize left pending pending.
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width) { SetBounds(Left(), FTop, width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), FTop, Width(), height); }
    // Moves and sizes the control; the size given replaces a pending one.
    virtual void SetBounds(int left, int top, int width, int height);
    // The rectangle in the parent's coordinates, and (0, 0, Width, Height).
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // With AutoSize on, the control takes the size that CanAutoSize proposes
    // at each change of what it shows, or, while auto-sizing is disabled,
    // once it is enabled again. Turned off before then, the control keeps the
    // bounds it has.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    // Auto-sizing is disabled while a control or any host it sits on has
    // called DisableAutoSizing more often than EnableAutoSizing: a form
    // being created measures each text once, when its creation ends. The
    // last EnableAutoSizing sizes the control and the controls on it.
    void DisableAutoSizing() { ++FAutoSizingLockCount; }
    void EnableAutoSizing();
    bool AutoSizeDelayed() const;
    // Takes the sizes left pending while auto-sizing was disabled: the
    // control's own, and a host's controls'.
    virtual void DoAllAutoSize();
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align) { FAlign = align; }

    // Every change of the font reaches FontChanged. A change made to the
    // control's own font turns ParentFont off; while it is on the control
    // takes its parent's font, now and at each change of it.
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool parentFont);
    // The same for the colour of the control's background (a form has no
    // parent and keeps its own).
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool parentColor);
    // The parent's font or colour changed, or the control joined a parent.
    void ParentFontChanged();
    void ParentColorChanged();

    TControlStyle& ControlStyle() { return FControlStyle; }
    TControlStyle ControlStyle() const { return FControlStyle; }
    TComponentState& ComponentState() { return FComponentState; }
    TComponentState ComponentState() const { return FComponentState; }

    // The menu a right-click on the control opens; the form opens it.
    TPopupMenuBase* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenuBase* menu) { FPopupMenu = menu; }

    // Asks for the control to be repainted later.
    virtual void Invalidate() = 0;

    // Mouse events, in control coordinates, as the parent passes them on.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The pointer entered or left the control (the platform's component messages).
    virtual void MouseEnter() { }
    virtual void MouseLeave() { }
    // Proposes a size for AutoSize; false keeps the current size.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    // Applies AutoSize, at once or once auto-sizing is enabled again.
    void AdjustSize();
    // For a constructor: AutoSize is on from the start, and the control keeps
    // the bounds it was given until what it shows first changes.
    void StartWithAutoSize() { FAutoSize = true; }
    // Whether AutoSize keeps the right edge in place rather than the left.
    virtual bool AutoSizeKeepsRightEdge() const { return false; }
    // Hooks for the kinds of control, after the change took place.
    virtual void BoundsChanged(const TRect& before) { (void)before; }
    virtual void VisibleChanged() { }
    virtual void EnabledChanged() { }
    virtual void FontChanged() { }
    virtual void ColorChanged() { }
    virtual void ParentChanged(TControlHost* before) { (void)before; }
    // Records bounds that the window system changed (a moved window):
    // nothing is run.
    void TakeBounds(int left, int top, int width, int height);

private:
    void ApplyAutoSize();
    // Moves the control, keeping a pending size pending where the move does
    // not change what it comes to.
    void MoveTo(int left, int top);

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
    int FAutoSizingLockCount = 0;
    bool FSizePending = false;
    TAlign FAlign = alNone;
    TFont FFont;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TControlStyle FControlStyle;
    TComponentState FComponentState;
    TPopupMenuBase* FPopupMenu = nullptr;
};
