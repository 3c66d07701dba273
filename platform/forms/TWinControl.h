#pragma once
// The base of the controls that have a window of their own: each wraps one
// Qt widget, which takes the control's place, visibility, enabling and font.
// A windowed control is also a parent: its windowed children's widgets sit
// in its widget, and its graphic children are composed onto its own look,
// bottom first, under the windowed children (a form, a tab page, a group
// box, a panel).
#include "platform/forms/Composition.h"
#include "platform/forms/MouseDispatch.h"
#include "platform/graphics/TControl.h"
#include "platform/graphics/TGraphicControl.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QMouseEvent;
class QPaintEvent;

// Whose the widget of a windowed control is: the control's, or the form's
// own, as a form is its widget.
enum class TWidgetOwner { Control, Form };

class TWinControl : public TControl, public TControlHost {
public:
    ~TWinControl() override;

    QWidget* Widget() const { return FWidget; }

    // The graphic children in their stacking order, bottom first, and the
    // windowed children in the order they joined.
    const std::vector<TGraphicControl*>& Controls() const { return FControls; }
    const std::vector<TWinControl*>& WinControls() const { return FWinControls; }
    // The topmost visible and enabled graphic child at a client point, or nullptr.
    TGraphicControl* ControlAtPos(int x, int y) const;

    // The whole control is painted again.
    void Invalidate() override;
    bool Focused() const;
    void SetFocus();

    // The control host.
    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;
    void InvalidateRect(const TRect& rect) override;
    void UpdateNow() override;
    QImage* Surface() override;
    const TFont& HostFont() const override { return Font(); }
    TColor HostColor() const override { return Color(); }
    std::optional<TColor> WindowColorKey() const override;
    bool FormActive() const override;
    void SendPaletteMessage() override;
    void PostPaletteMessage() override;

    // For the widget: its paint event, its mouse events and its new size.
    void PaintWidget(QPaintEvent& event);
    bool WidgetMousePress(QMouseEvent& event) { return FMouse.Press(event); }
    bool WidgetMouseDoubleClick(QMouseEvent& event) { return FMouse.DoubleClick(event); }
    bool WidgetMouseMove(QMouseEvent& event) { return FMouse.Move(event); }
    bool WidgetMouseRelease(QMouseEvent& event) { return FMouse.Release(event); }
    void WidgetLeave() { FMouse.Leave(); }
    void WidgetResized();

protected:
    // A control takes `widget` as its own; a form passes itself.
    TWinControl(TObject* owner, QWidget* widget, TWidgetOwner widgetOwner = TWidgetOwner::Control);

    // The control's own look under its graphic children, within an area of
    // the back buffer: by default its Color.
    virtual void PaintLook(QImage& surface, const QRect& area);
    // The layers over the look: by default the graphic children.
    virtual void PaintLayers(QImage& surface, const TRect& clip);
    // The widget that windowed children are put in.
    virtual QWidget* ClientWidget() const { return FWidget; }

    TComposition& Composition() { return FComposition; }
    TMouseDispatch& Mouse() { return FMouse; }

    void BoundsChanged(const TRect& before) override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void ParentChanged(TControlHost* before) override;

private:
    QPointer<QWidget> FWidget;
    bool FOwnsWidget;
    std::vector<TGraphicControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    TComposition FComposition;
    TMouseDispatch FMouse;
};
