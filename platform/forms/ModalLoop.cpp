#include "platform/forms/ModalLoop.h"

#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

namespace {

// The window a modal form opens above: the active form, or else the main form.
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
    const TNestedLoopScope nested;
    for (;;) {
        if (FResult == mrNone && !Application->Terminated())
            loop.exec();
        if (Application->Terminated()) {
            FResult = mrCancel;
            break;
        }
        TCloseAction action = caHide;
        if (FForm.RunClose(action))
            break;
        FResult = mrNone;
    }
    FLoop = nullptr;
    FForm.HideWindow();
    FForm.setWindowModality(Qt::NonModal);
    return FResult;
}

void TModalLoop::SetResult(TModalResult result)
{
    FResult = result;
    if (FLoop && result != mrNone)
        FLoop->quit();
}
