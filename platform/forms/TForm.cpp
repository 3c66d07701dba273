/*
 * Implements the form's window side: its flags and opacity, showing and closing, the modal loop,
 * and the routing of mouse events to graphic controls. Control handlers and form events run inside
 * Application->Guard. Closing, modal or not, is decided by RunClose, and mouse handlers share
 * FCaptured and FHovered, which RemoveControl clears.
 */
#include "platform/forms/TForm.h"

#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TLabel.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>

#include <utility>

TForm::TForm()
{
    // The back buffer covers every pixel: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Controls see every move over them, with a button held or not.
    setMouseTracking(true);
    // Labels already on the form follow a later font change here; InsertControl gives the current
    // font to those that come afterwards.
    FFont.OnChange = [this](TObject*) {
        for (TGraphicControl* control : FControls)
            if (auto* label = dynamic_cast<TLabel*>(control))
                label->ParentFontChanged(FFont);
    };
    ApplyWindowFlags();
}

// The loop needs each SetParent(nullptr) to take the control out of FControls, or it would never
// end.
TForm::~TForm()
{
    // Controls that outlive the form must not reach back into it.
    while (!FControls.empty())
        FControls.back()->SetParent(nullptr);
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    FBorderStyle = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    if (icons == FBorderIcons)
        return;
    FBorderIcons = icons;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    // Stays as it is for bsSingle and bsSizeable, which therefore get the same flags.
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone:
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        return;
    case bsDialog:
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    case bsSingle:
    case bsSizeable:
        break;
    }
    // CustomizeWindowHint turns off Qt's default caption buttons, so only those added below
    // appear.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // The other icons count only together with biSystemMenu: a set of just biMinimize gives a
    // caption without buttons.
    if (FBorderIcons.Contains(biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // A dialog's border has no minimise or maximise button.
        if (FBorderStyle != bsDialog) {
            if (FBorderIcons.Contains(biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (FBorderIcons.Contains(biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
        }
        if (FBorderIcons.Contains(biHelp))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    // Qt hides a visible window when its flags are set, so a form already on screen would have to
    // be shown again.
    setWindowFlags(flags);
}

void TForm::SetColor(TColor color)
{
    FColor = color;
    InvalidateRect(Rect(0, 0, width(), height()));
}

void TForm::SetAlphaBlend(bool on)
{
    FAlphaBlend = on;
    ApplyOpacity();
}

void TForm::SetAlphaBlendValue(std::uint8_t value)
{
    FAlphaBlendValue = value;
    ApplyOpacity();
}

// The value is kept while blending is off and takes effect when it is turned on: 128 gives 128 /
// 255.0, about 0.5.
void TForm::ApplyOpacity()
{
    // On X11 Qt keeps this in _NET_WM_WINDOW_OPACITY, which a compositing
    // window manager applies to the whole window.
    setWindowOpacity(FAlphaBlend ? FAlphaBlendValue / 255.0 : 1.0);
}

void TForm::SetTransparentColor(bool on)
{
    FTransparentColor = on;
    // Bits found under the previous setting cannot be compared with the new one; an empty vector
    // has every pixel checked.
    FKeyBits.clear();
    FShapeCheckNeeded = true;
    update();
}

void TForm::SetTransparentColorValue(TColor color)
{
    FTransparentColorValue = color;
    FKeyBits.clear();
    FShapeCheckNeeded = true;
    update();
}

void TForm::Show()
{
    setVisible(true);
}

void TForm::Hide()
{
    setVisible(false);
}

void TForm::Close()
{
    close();
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The shape and the window states must be on the native window before
        // the window manager first sees it, or it flashes unshaped and gets a
        // taskbar button.
        Compose();
        // Done once per form: winId() makes Qt create the native window while it is still hidden,
        // so SetSkipTaskbar has a window to work on.
        if (!FNativeWindowReady) {
            winId();
            // The original platform gives the taskbar button to the
            // application's own hidden window, never to a form.
            SetSkipTaskbar(this);
            FNativeWindowReady = true;
        }
    }
    QWidget::setVisible(visible);
}

void TForm::DoCreate()
{
    if (OnCreate)
        Application->Guard([this] { OnCreate(this); });
}

bool TForm::event(QEvent* event)
{
    // The type comes from a function call, not a constant, so it cannot be a case label below.
    if (event->type() == PaintChangesEvent()) {
        PaintChanges();
        return true;
    }
    switch (event->type()) {
    case QEvent::Show:
        // Spontaneous show events come from the window system, for example when a minimised window
        // is restored, and do not count as the program showing the form.
        if (OnShow && !event->spontaneous())
            Application->Guard([this] { OnShow(this); });
        break;
    case QEvent::WindowActivate:
        if (OnActivate)
            Application->Guard([this] { OnActivate(this); });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TForm::RunClose(TCloseAction& action)
{
    // Without an OnClose handler the caller's default action stands. A false result from Guard
    // keeps the form open just as caNone does.
    const bool finished = Application->Guard([&] {
        if (OnClose)
            OnClose(this, action);
    });
    return finished && action != caNone;
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Closing a modal form only ends its loop; ShowModal asks OnClose.
    if (FModalLoop) {
        event->ignore();
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (!RunClose(action)) {
        event->ignore();
        return;
    }
    event->accept();
    // Once the close is accepted, the main form ends the program whatever the action. caFree uses
    // deleteLater because this handler is still running inside the form.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caMinimize)
        showMinimized();
    else if (action == caFree)
        deleteLater();
}

TModalResult TForm::ShowModal()
{
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    FModalLoop = &loop;
    for (;;) {
        // A handler run by Show may already have set a result, when there was no loop to quit;
        // entering the loop then would wait for a result that had already come.
        if (FModalResult == mrNone && !Application->Terminated())
            loop.exec();
        // Termination ends the modal showing with mrCancel and does not ask OnClose.
        if (Application->Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        TCloseAction action = caHide;
        if (RunClose(action))
            break;
        // OnClose refused, so the result is dropped and the loop entered again: mrOk with caNone
        // becomes mrNone, and the form waits for the next result.
        FModalResult = mrNone;
    }
    // The pointer refers to a local loop, so it must be cleared before returning; from here on
    // closeEvent treats the form as non-modal.
    FModalLoop = nullptr;
    QWidget::setVisible(false);
    setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TForm::SetModalResult(TModalResult result)
{
    FModalResult = result;
    // Setting mrNone only records it; the loop keeps running.
    if (FModalLoop && result != mrNone)
        FModalLoop->quit();
}

void TForm::InsertControl(TGraphicControl& control)
{
    // Removing first keeps the list free of duplicates, so inserting a control again moves it to
    // the top.
    RemoveControl(control);
    FControls.push_back(&control);
    if (auto* label = dynamic_cast<TLabel*>(&control))
        label->ParentFontChanged(FFont);
}

void TForm::RemoveControl(TGraphicControl& control)
{
    std::erase(FControls, &control);
    // The mouse handlers use these pointers without further checks, so neither may keep naming a
    // control that has left the form.
    if (FCaptured == &control)
        FCaptured = nullptr;
    if (FHovered == &control)
        FHovered = nullptr;
}

TGraphicControl* TForm::ControlAtPos(int x, int y) const
{
    // The last control in the list is on top, hence the reverse walk. A hidden or disabled control
    // is passed over, and the one beneath it can be hit.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(x, y))
            return *it;
    return nullptr;
}

namespace {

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

// Returns false for any other button and leaves the output unset, so callers must not read it
// then.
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

void TForm::TrackPointer(TGraphicControl* control)
{
    if (control == FHovered)
        return;
    // FHovered changes before either handler runs, so code called from them already sees the new
    // state.
    TGraphicControl* left = std::exchange(FHovered, control);
    if (left)
        Application->Guard([left] { left->MouseLeave(); });
    if (control)
        Application->Guard([control] { control->MouseEnter(); });
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TMouseButton button;
    TGraphicControl* control = ControlAtPos(p.x(), p.y());
    if (!control || !ButtonOf(event->button(), button))
        return QWidget::mousePressEvent(event);
    // The control that took the press gets the moves and the release.
    FCaptured = control;
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    // Controls receive their own coordinates: with Left at 40, a press at x = 50 arrives as 10.
    Application->Guard([&] { control->MouseDown(button, shift, p.x() - control->Left(), p.y() - control->Top()); });
}

void TForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TMouseButton button;
    TGraphicControl* control = ControlAtPos(p.x(), p.y());
    if (!control || !ButtonOf(event->button(), button))
        return QWidget::mouseDoubleClickEvent(event);
    FCaptured = control;
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons()) + ssDouble;
    Application->Guard([&] {
        if (button == mbLeft)
            control->DblClick();
        // Qt sends the double-click event in place of the second press, so MouseDown has to be
        // sent from here too.
        control->MouseDown(button, shift, p.x() - control->Left(), p.y() - control->Top());
    });
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TGraphicControl* under = ControlAtPos(p.x(), p.y());
    TrackPointer(under);
    // Hover follows the pointer even during a drag, while the move itself goes to the captured
    // control.
    TGraphicControl* control = FCaptured ? FCaptured : under;
    if (!control)
        return QWidget::mouseMoveEvent(event);
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    Application->Guard([&] { control->MouseMove(shift, p.x() - control->Left(), p.y() - control->Top()); });
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TMouseButton button;
    TGraphicControl* control = FCaptured;
    if (!control || !ButtonOf(event->button(), button))
        return QWidget::mouseReleaseEvent(event);
    // On a release, buttons() no longer includes the released button. With left and right held,
    // letting go of one keeps the capture until the other is released.
    if (event->buttons() == Qt::NoButton)
        FCaptured = nullptr;
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    // Worked out before the handlers run, so a Click that moves the control does not alter what
    // MouseUp receives.
    const int x = p.x() - control->Left();
    const int y = p.y() - control->Top();
    Application->Guard([&] {
        // A left click is a press and a release over the same control.
        if (button == mbLeft && control->ClientRect().Contains(x, y))
            control->Click();
        control->MouseUp(button, shift, x, y);
    });
}

void TForm::leaveEvent(QEvent* event)
{
    TrackPointer(nullptr);
    QWidget::leaveEvent(event);
}
