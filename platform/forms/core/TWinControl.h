#pragma once
// The base of the controls that have a window of their own: each wraps one
// Qt widget, which takes the control's place, visibility, enabling and font.
// A windowed control is also a parent: its windowed children's widgets sit
// in its widget, and its graphic children are composed onto its own look,
// bottom first, under the windowed children (a form, a tab page, a group
// box, a panel).
//
// As the original platform does with window handles, a control keeps its
// whole state itself and makes its widget only when it is first needed:
// when its form is shown, when a windowed child needs it, when it takes the
// focus, or when Widget() is asked for. The new widget then receives the
// whole state. Until then setters only store, getters read what is stored,
// and the handlers run as they would with the widget there.
#include "platform/controls/TControl.h"
#include "platform/controls/TGraphicControl.h"
#include "platform/forms/core/Composition.h"
#include "platform/forms/core/MouseDispatch.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QMouseEvent;
class QPaintEvent;

class TWinControl : public TControl, public TControlHost {
public:
    ~TWinControl() override;

    // The widget, made now if it is not yet.
    QWidget* Widget() const;
    bool WidgetMade() const { return FWidget != nullptr; }
    // Makes the widgets of the control and of every windowed control inside
    // it that has none yet (a form that is shown).
    void MakeWidgets();
    // Gives back the back buffers of the control and of every windowed
    // control inside it (a form that was hidden); each is made anew when
    // next painted or read.
    void ReleaseSurfaces();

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
    // What a screen reader calls the control: what it sets, where its caption
    // alone does not say it.
    void SetAccessibleName(const QString& name);
    // Tab comes to the control right after `previous`, wherever their
    // widgets stand (a radio button in a group box's caption before the
    // box's controls).
    void SetTabAfter(TWinControl& previous);
    // What a screen reader takes the control for, where the Qt widget under
    // it says something else (a form that is a dialog, a picture that is
    // edited cell by cell).
    void SetAccessibleRole(QAccessible::Role role);

    // The control host.
    void InsertControl(TControl& control) override;
    void RemoveControl(TControl& control) override;
    void InvalidateRect(const TRect& rect) override;
    void UpdateNow() override;
    QImage* Surface() override;
    const TFont& HostFont() const override { return Font(); }
    TColor HostColor() const override { return Color(); }
    bool ControlsAutoSizeDelayed() const override { return AutoSizeDelayed(); }
    void DoAllAutoSize() override;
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
    // A control makes its widget when it is needed, through MakeWidget.
    explicit TWinControl(TObject* owner);
    // A form is its widget.
    TWinControl(TObject* owner, QWidget& formWidget);

    // Makes the bare widget of the control's kind, with its signals
    // connected; by default a plain container that shows the composition.
    virtual QWidget* MakeWidget();
    // Gives the new widget the state of the control's kind; the base has
    // already given it the font, enabling and place, and puts it on its
    // parent and shows it afterwards.
    virtual void ShowState() { }
    // Puts a windowed child's widget in this control's widget, at its place.
    virtual void PlaceChild(TWinControl& child);

    // The control's own look under its graphic children, within an area of
    // the back buffer: by default its Color.
    virtual void PaintLook(QImage& surface, const QRect& area);
    // The layers over the look: by default the graphic children.
    virtual void PaintLayers(QImage& surface, const TRect& clip);

    TComposition& Composition() { return FComposition; }
    TMouseDispatch& Mouse() { return FMouse; }

    void BoundsChanged(const TRect& before) override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void ParentChanged(TControlHost* before) override;

private:
    // Makes the widget (and its parent's first) unless it is made.
    void NeedWidget();
    // The role given by SetAccessibleRole, on the widget.
    void ShowAccessibleRole();
    // The order of SetTabAfter, once both widgets are made.
    void ShowTabOrder();
    // Whether the control's widget should be made now that it joined a parent.
    bool ParentShowing() const;

    QPointer<QWidget> FWidget;
    bool FOwnsWidget;
    QString FAccessibleName;
    std::optional<QAccessible::Role> FAccessibleRole;
    TWinControl* FTabAfter = nullptr;
    TWinControl* FTabBefore = nullptr;
    std::vector<TGraphicControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    TComposition FComposition;
    TMouseDispatch FMouse;
};
