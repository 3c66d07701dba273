#include "platform/forms/core/ModalLoop.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/NativeWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

// The window a modal form opens above: the active form, or else the main form.
// The longest a close keystroke holds up the hiding of its form: a key held
// longer, or one that stays down for another reason, does not keep it shown.
constexpr int KeyReleaseWaitMs = 1000;

void WaitForKeyRelease()
{
    if (!AnyKeyDown())
        return;
    QEventLoop wait;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!AnyKeyDown() || waited.hasExpired(KeyReleaseWaitMs))
            wait.quit();
    });
    poll.start(10);
    wait.exec();
}

QWidget* Owner(const TForm& form)
{
    QWidget* owner = QApplication::activeWindow();
    if (!owner || owner == &form)
        owner = Application ? Application->MainForm() : nullptr;
    if (!owner || owner == &form || !owner->windowHandle())
        return nullptr;
    return owner;
}

}

TModalResult TModalLoop::Run()
{
    FResult = mrNone;
    FClosedBySystem = false;
    FForm.setWindowModality(Qt::ApplicationModal);
    // Transient for its owner, the form opens above it, also above a window
    // that stays on top.
    FForm.winId();
    QWidget* owner = Owner(FForm);
    if (QWindow* window = FForm.windowHandle())
        window->setTransientParent(owner ? owner->windowHandle() : nullptr);
    FForm.Show();
    SetTransientFor(&FForm, owner);
    QEventLoop loop;
    FLoop = &loop;
    for (;;) {
        if (FResult == mrNone && !Application->Terminated())
            loop.exec();
        if (Application->Terminated()) {
            FResult = mrCancel;
            break;
        }
        TCloseAction action = caHide;
        if (FForm.RunClose(action)) {
            if (FClosedBySystem)
                WaitForKeyRelease();
            break;
        }
        FResult = mrNone;
        FClosedBySystem = false;
    }
    FLoop = nullptr;
    FForm.HideWindow();
    FForm.setWindowModality(Qt::NonModal);
    return FResult;
}

void TModalLoop::CloseRequested(TCloseBy by)
{
    FClosedBySystem = FClosedBySystem || by == TCloseBy::System;
    SetResult(mrCancel);
}

void TModalLoop::SetResult(TModalResult result)
{
    FResult = result;
    if (FLoop && result != mrNone)
        FLoop->quit();
}
