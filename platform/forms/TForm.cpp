#include "platform/forms/TForm.h"

#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"

#include <QCloseEvent>
#include <QEventLoop>

TForm::TForm()
{
    // The back buffer covers every pixel: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    ApplyWindowFlags();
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
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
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
    setWindowFlags(flags);
}

void TForm::SetColor(TColor color)
{
    FColor = color;
    InvalidateRect(rect());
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

void TForm::ApplyOpacity()
{
    // On X11 Qt keeps this in _NET_WM_WINDOW_OPACITY, which a compositing
    // window manager applies to the whole window.
    setWindowOpacity(FAlphaBlend ? FAlphaBlendValue / 255.0 : 1.0);
}

void TForm::SetTransparentColor(bool on)
{
    FTransparentColor = on;
    FShapeValid = false;
    InvalidateRect(rect());
}

void TForm::SetTransparentColorValue(TColor color)
{
    FTransparentColorValue = color;
    FShapeValid = false;
    InvalidateRect(rect());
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
        if (FModalResult == mrNone && !Application->Terminated())
            loop.exec();
        if (Application->Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        TCloseAction action = caHide;
        if (RunClose(action))
            break;
        FModalResult = mrNone;
    }
    FModalLoop = nullptr;
    QWidget::setVisible(false);
    setWindowModality(Qt::NonModal);
    return FModalResult;
}

void TForm::SetModalResult(TModalResult result)
{
    FModalResult = result;
    if (FModalLoop && result != mrNone)
        FModalLoop->quit();
}
