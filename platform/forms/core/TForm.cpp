#include "platform/forms/core/TForm.h"

#include "platform/controls/TPopupMenuBase.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <vector>

TForm::TForm() : TWinControl(nullptr, *this)
{
    // The back buffer covers every pixel: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Controls see every move over them, with a button held or not.
    setMouseTracking(true);
    // A form is hidden until it is shown.
    SetVisible(false);
    FWindow.SetBorder(FBorderStyle, FBorderIcons);
}

TForm::~TForm()
{
    if (Application)
        Application->FormDestroyed(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    FBorderStyle = style;
    FWindow.SetBorder(FBorderStyle, FBorderIcons);
    ApplySize();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    if (icons == FBorderIcons)
        return;
    FBorderIcons = icons;
    FWindow.SetBorder(FBorderStyle, FBorderIcons);
}

void TForm::SetAlphaBlend(bool on)
{
    FAlphaBlend = on;
    FWindow.SetOpacity(FAlphaBlend, FAlphaBlendValue);
}

void TForm::SetAlphaBlendValue(std::uint8_t value)
{
    FAlphaBlendValue = value;
    FWindow.SetOpacity(FAlphaBlend, FAlphaBlendValue);
    if (FWindow.PerPixelAlpha())
        InvalidateRect(Rect(0, 0, width(), height()));
}

void TForm::SetTransparentColor(bool on)
{
    FTransparentColor = on;
    FWindow.ForgetShape();
    FShapeCheckNeeded = true;
    update();
}

void TForm::SetTransparentColorValue(TColor color)
{
    FTransparentColorValue = color;
    FWindow.ForgetShape();
    FShapeCheckNeeded = true;
    update();
}

void TForm::SetFormStyle(TFormStyle style)
{
    FWindow.SetStayOnTop(style == fsStayOnTop);
}

long TForm::Perform(unsigned message, unsigned long wParam, long)
{
    if (message != WM_SYSCOMMAND || (wParam & 0xFFF0u) != SC_MOVE)
        return 0;
    if (StartSystemMove(*this) != TWindowMove::None)
        ReleaseCapture();
    return 0;
}

void TForm::BoundsChanged(const TRect&)
{
    // Left and Top place the window's frame, the size is the client's.
    if (pos() != QPoint(Left(), Top()))
        move(Left(), Top());
    ApplySize();
}

void TForm::ApplySize()
{
    // Only a sizeable border lets the user change the size; the window
    // manager then offers no resizing or maximising.
    if (IsSizeable(FBorderStyle)) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(Width(), Height());
    } else {
        setFixedSize(Width(), Height());
    }
}

void TForm::moveEvent(QMoveEvent* event)
{
    // The window manager moves the window: Left and Top follow (the size
    // follows in resizeEvent).
    TakeBounds(x(), y(), Width(), Height());
    QWidget::moveEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event)
{
    // A window of a fixed size keeps it. Moved to a screen of another scale,
    // X11 keeps the window's pixels, and Qt reports the size that they make
    // on the new scale: the form's own size is asked for again there.
    if (!IsSizeable(FBorderStyle) && event->size() != QSize(Width(), Height())) {
        resize(Width(), Height());
        QWidget::resizeEvent(event);
        return;
    }
    TakeBounds(x(), y(), width(), height());
    QWidget::resizeEvent(event);
}

void TForm::VisibleChanged()
{
    if (Visible() != isVisible())
        setVisible(Visible());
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

void TForm::DisableAutoSizingUntilShown()
{
    if (std::exchange(FAutoSizingUntilShown, true))
        return;
    DisableAutoSizing();
}

void TForm::setVisible(bool visible)
{
    if (visible && std::exchange(FAutoSizingUntilShown, false))
        EnableAutoSizing();
    // The windowed controls have their widgets from the form's first showing on.
    if (visible)
        MakeWidgets();
    if (visible && !isVisible()) {
        // The shape and the window states must be on the native window before
        // the window manager first sees it, or it flashes unshaped and gets a
        // taskbar button.
        Compose();
        FWindow.PrepareShow();
        QWidget::setVisible(true);
    } else {
        QWidget::setVisible(visible);
    }
    SetVisible(isVisible());
}

void TForm::FollowCompositingManager()
{
    // Not while a modal dialog runs: the window hidden and mapped again
    // under it loses the stacking and focus that the dialog's end gives back.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        QTimer::singleShot(250, this, [this] { FollowCompositingManager(); });
        return;
    }
    if (!FWindow.OutputOutdated())
        return;
    const bool shown = isVisible();
    // The dialogs, the calendar and the about box are transient for the
    // native window that goes.
    std::vector<QPointer<QWidget>> owned;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && window->testAttribute(Qt::WA_WState_Created))
            owned.emplace_back(window);
    QWidget::setVisible(false);
    destroy();
    FWindow.RenewNativeWindow();
    FShapeCheckNeeded = true;
    FAlphaPixels = QImage();
    if (!shown)
        return;
    setVisible(true);
    for (const QPointer<QWidget>& window : owned) {
        if (!window)
            continue;
        if (QWindow* native = window->windowHandle())
            native->setTransientParent(windowHandle());
        SetTransientFor(window, this);
        // The window manager maps the new window above them.
        window->raise();
    }
}

void TForm::DoCreate()
{
    if (OnCreate)
        Application->Guard([this] { OnCreate(this); });
}

TModalResult TForm::ShowModal()
{
    return FModal.Run();
}

bool TForm::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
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

void TForm::hideEvent(QHideEvent* event)
{
    // A form that the program hid shows nothing until it is shown again: a
    // dialog spends most of its life so, and its back buffers are most of
    // what it holds. One that the window manager hid (another desktop, an
    // iconified owner) keeps them, as it may come back at any moment.
    if (!event->spontaneous()) {
        ReleaseSurfaces();
        FScaled.Release();
        FAlphaPixels = QImage();
        Application->GiveBackFreedMemory();
    }
    QWidget::hideEvent(event);
}

bool TForm::RunClose(TCloseAction& action)
{
    const bool finished = Application->Guard([&] {
        if (OnClose)
            OnClose(this, action);
    });
    return finished && action != caNone;
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Closing a modal form only ends its loop; the loop asks OnClose.
    if (FModal.Running()) {
        event->ignore();
        FModal.CloseRequested(event->spontaneous() ? TModalLoop::TCloseBy::System : TModalLoop::TCloseBy::Program);
        return;
    }
    TCloseAction action = caHide;
    if (!RunClose(action)) {
        event->ignore();
        return;
    }
    event->accept();
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caMinimize)
        showMinimized();
    else if (action == caFree)
        deleteLater();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    unsigned short key = VirtualKeyOf(event->key());
    if (key != 0 && OnKeyDown) {
        TShiftState shift;
        if (event->modifiers() & Qt::ShiftModifier)
            shift.Include(ssShift);
        if (event->modifiers() & Qt::AltModifier)
            shift.Include(ssAlt);
        if (event->modifiers() & Qt::ControlModifier)
            shift.Include(ssCtrl);
        Application->Guard([&] { OnKeyDown(this, key, shift); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = (key == VK_APPS && modifiers == Qt::NoModifier)
        || (key == VK_F10 && modifiers == Qt::ShiftModifier);
    if (menuKey && PopupMenuAtCentre()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::PopupMenuAtCentre()
{
    const int x = ClientWidth() / 2;
    const int y = ClientHeight() / 2;
    auto* menu = PopupMenu();
    for (auto it = Controls().rbegin(); !menu && it != Controls().rend(); ++it)
        if ((*it)->Visible() && (*it)->Enabled() && (*it)->BoundsRect().Contains(x, y))
            menu = (*it)->PopupMenu();
    if (!menu)
        return false;
    const QPoint at = mapToGlobal(QPoint(x, y));
    Application->Guard([&] { menu->Popup(at.x(), at.y()); });
    return true;
}
