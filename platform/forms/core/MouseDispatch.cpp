/*
 * Turns the Qt mouse events of one widget into calls on the graphic controls inside it, which have
 * no widget of their own. A press finds the control under the pointer and captures it, so later
 * moves and the release go to that control wherever the pointer is, until the capture ends.
 * Hovering is tracked separately from the capture. One file-wide pointer names the dispatcher that
 * holds the capture, so taking it in one widget ends it in another. The handlers return false when
 * no control takes the event, and the caller can then handle it itself.
 */
#include "platform/forms/core/MouseDispatch.h"

#include "platform/controls/TGraphicControl.h"
#include "platform/controls/TPopupMenuBase.h"
#include "platform/forms/core/TApplication.h"

#include <QMouseEvent>

#include <utility>

namespace {

// The desktop has one mouse capture: the dispatcher whose control holds it.
TMouseDispatch* CapturingDispatch = nullptr;

TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift.Include(ssShift);
    if (modifiers & Qt::AltModifier)
        shift.Include(ssAlt);
    if (modifiers & Qt::ControlModifier)
        shift.Include(ssCtrl);
    if (buttons & Qt::LeftButton)
        shift.Include(ssLeft);
    if (buttons & Qt::RightButton)
        shift.Include(ssRight);
    if (buttons & Qt::MiddleButton)
        shift.Include(ssMiddle);
    return shift;
}

// Leaves button untouched when it returns false, so callers must test the result before using it.
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button)
{
    switch (qtButton) {
    case Qt::LeftButton:
        button = mbLeft;
        return true;
    case Qt::RightButton:
        button = mbRight;
        return true;
    case Qt::MiddleButton:
        button = mbMiddle;
        return true;
    default:
        return false;
    }
}

}

void ReleaseCapture()
{
    if (CapturingDispatch)
        CapturingDispatch->ReleaseCapture();
}

TMouseDispatch::~TMouseDispatch()
{
    // Otherwise the shared pointer would outlive this dispatcher, and the next capture or release
    // would call into it.
    if (CapturingDispatch == this)
        CapturingDispatch = nullptr;
}

void TMouseDispatch::Capture(TGraphicControl* control)
{
    // The previous holder has to drop its own FCaptured too, or two dispatchers would each believe
    // they hold the mouse. Passing nullptr ends the capture.
    if (CapturingDispatch && CapturingDispatch != this)
        CapturingDispatch->ReleaseCapture();
    FCaptured = control;
    CapturingDispatch = control ? this : nullptr;
}

void TMouseDispatch::ReleaseCapture()
{
    FCaptured = nullptr;
    if (CapturingDispatch == this)
        CapturingDispatch = nullptr;
}

// Clears both pointers to the control without calling its handlers, so no MouseLeave is sent to
// it.
void TMouseDispatch::Forget(const TControl& control)
{
    if (FCaptured == &control)
        ReleaseCapture();
    if (FHovered == &control)
        FHovered = nullptr;
}

void TMouseDispatch::TrackPointer(TGraphicControl* control)
{
    if (control == FHovered)
        return;
    // FHovered changes before either handler runs, so a handler that leads back here sees the new
    // state and does not repeat the leave.
    TGraphicControl* left = std::exchange(FHovered, control);
    if (left)
        Application->Guard([left] { left->MouseLeave(); });
    if (control)
        Application->Guard([control] { control->MouseEnter(); });
}

bool TMouseDispatch::Press(const QMouseEvent& event)
{
    return ButtonDown(event, TPress::Single);
}

bool TMouseDispatch::DoubleClick(const QMouseEvent& event)
{
    return ButtonDown(event, TPress::Double);
}

bool TMouseDispatch::ButtonDown(const QMouseEvent& event, TPress press)
{
    const QPoint p = event.position().toPoint();
    TMouseButton button;
    TGraphicControl* control = FControlAt(p.x(), p.y());
    if (!control || !ButtonOf(event.button(), button))
        return false;
    // Captured before the handlers run, so that a handler can release the capture again.
    Capture(control);
    TShiftState shift = ShiftOf(event.modifiers(), event.buttons());
    if (press == TPress::Double)
        shift.Include(ssDouble);
    Application->Guard([&] {
        // The second press of a double click is a double click, then a press.
        if (press == TPress::Double && button == mbLeft)
            control->DblClick();
        // Controls get positions relative to their own corner: a pointer at x 55 over a control
        // whose Left is 40 arrives as 15.
        control->MouseDown(button, shift, p.x() - control->Left(), p.y() - control->Top());
    });
    return true;
}

bool TMouseDispatch::Move(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    TGraphicControl* under = FControlAt(p.x(), p.y());
    TrackPointer(under);
    // Read after the tracking, whose handlers may have changed the capture. A captured control
    // also gets moves outside its bounds, with coordinates that can be negative or beyond its
    // size.
    TGraphicControl* control = FCaptured ? FCaptured : under;
    if (!control)
        return false;
    const TShiftState shift = ShiftOf(event.modifiers(), event.buttons());
    Application->Guard([&] { control->MouseMove(shift, p.x() - control->Left(), p.y() - control->Top()); });
    return true;
}

bool TMouseDispatch::Release(const QMouseEvent& event)
{
    const QPoint p = event.position().toPoint();
    TMouseButton button;
    // With the capture released while the button was held (a handler's
    // ReleaseCapture), the release goes to the control under the pointer, as
    // on the original platform: a right-click still opens its menu.
    const bool captured = FCaptured != nullptr;
    TGraphicControl* control = captured ? FCaptured : FControlAt(p.x(), p.y());
    if (!control || !ButtonOf(event.button(), button))
        return false;
    // Qt's buttons() no longer holds the button just released. With left and right both down,
    // letting go of one keeps the capture; letting go of the other ends it. The captured flag
    // above was saved because this clears FCaptured.
    if (event.buttons() == Qt::NoButton)
        ReleaseCapture();
    const TShiftState shift = ShiftOf(event.modifiers(), event.buttons());
    const int x = p.x() - control->Left();
    const int y = p.y() - control->Top();
    // A captured control can be released with the pointer elsewhere: it still gets MouseUp, but
    // neither Click nor its menu.
    const bool inside = control->ClientRect().Contains(x, y);
    Application->Guard([&] {
        // A left click is a press and a release over the same control.
        if (button == mbLeft && inside && captured)
            control->Click();
        control->MouseUp(button, shift, x, y);
    });
    // The context menu follows the release of the right button, as on the
    // original platform.
    if (auto* menu = control->PopupMenu(); menu && button == mbRight && inside) {
        // The menu is placed in screen coordinates, unlike the control-relative ones passed to the
        // handlers.
        const QPoint at = event.globalPosition().toPoint();
        Application->Guard([&] { menu->Popup(at.x(), at.y()); });
    }
    return true;
}

void TMouseDispatch::Leave()
{
    // Ends the hovering but leaves the capture alone, so a drag that goes out of the widget keeps
    // its control.
    TrackPointer(nullptr);
}
