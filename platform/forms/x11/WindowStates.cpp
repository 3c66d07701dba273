#include "platform/forms/x11/WindowStates.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/TForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QString TitleOf(const QWidget& window)
{
    // Qt puts the application's name in a window's empty title.
    const QString title = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Runs between the window's Show event and its map: the window's owner is
// transient for the clock, or is the clock.
void PrepareMap(QWidget& window)
{
    if (!OnX11())
        return;
    SetSkipTaskbar(&window);
    SetLegacyTitle(&window, TitleOf(window));
    // A window without an owner (a message box shown while no window is
    // active) stays above the modal window that runs, else the main form.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner == &window || !owner->isVisible())
        owner = Application ? Application->MainForm() : nullptr;
    QWindow* native = window.windowHandle();
    if (owner && owner != &window && native && !native->transientParent() && owner->windowHandle())
        native->setTransientParent(owner->windowHandle());
}

void ComeBackIfMinimised(QWidget& window)
{
    if (!window.isVisible() || !(window.windowState() & Qt::WindowMinimized))
        return;
    // Later, as the window manager is still telling Qt about the change.
    QTimer::singleShot(0, &window, [&window] {
        if (window.isVisible() && (window.windowState() & Qt::WindowMinimized))
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    });
}

}

void TWindowStates::Install()
{
    auto* states = new TWindowStates(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(states);
}

bool TWindowStates::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowTitleChange && type != QEvent::WindowStateChange)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto& window = static_cast<QWidget&>(*watched);
    if (!window.isWindow())
        return false;
    switch (type) {
    case QEvent::Show:
        // A spontaneous Show comes from the window manager, after the map.
        if (!event->spontaneous())
            PrepareMap(window);
        break;
    case QEvent::WindowTitleChange:
        if (window.testAttribute(Qt::WA_WState_Created) && OnX11())
            SetLegacyTitle(&window, TitleOf(window));
        break;
    default:
        ComeBackIfMinimised(window);
        break;
    }
    return false;
}
