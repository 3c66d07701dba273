#include "platform/forms/x11/WindowStates.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowAtoms.h"
#include "platform/forms/x11/WindowManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWidgetList>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>

namespace {

QString TitleOf(const QWidget& window)
{
    // Qt puts the application's name in a window's empty title.
    const QString title = window.windowHandle() ? window.windowHandle()->title() : window.windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The main window when it is shown on every workspace and `window` is another
// window of the program that the window manager manages.
QWidget* MainOnEveryWorkspace(const TWindowStates::TMainWindow& main, const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    if (!main.Window || main.Window == &window || !main.OnEveryWorkspace || type == Qt::Popup || type == Qt::ToolTip
        || window.windowFlags().testFlag(Qt::BypassWindowManagerHint))
        return nullptr;
    return main.Window;
}

// Runs between the window's Show event and its map: the window's owner is
// transient for the clock, or is the clock.
void PrepareMap(QWidget& window, const TWindowStates::TMainWindow& main)
{
    if (!OnX11())
        return;
    SetSkipTaskbar(&window);
    SetLegacyTitle(&window, TitleOf(window));
    // A window without an owner (a message box shown while no window is
    // active) stays above the modal window that runs, else the main form.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner == &window || !owner->isVisible())
        owner = main.Window;
    // The windows of a main form on every workspace are on every workspace
    // too, as they belong to it.
    if (MainOnEveryWorkspace(main, window))
        SetOnEveryWorkspace(&window);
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

void TWindowStates::Install(QObject* owner, std::function<TMainWindow()> mainWindow)
{
    auto* states = new TWindowStates(owner);
    states->FMainWindow = std::move(mainWindow);
    QCoreApplication::instance()->installEventFilter(states);
    QCoreApplication::instance()->installNativeEventFilter(states);
}

bool TWindowStates::DialogShownLately() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const TMainWindow main = FMainWindow();
    const bool shown = std::any_of(windows.begin(), windows.end(), [&main](const QWidget* window) {
        return window->isVisible() && MainOnEveryWorkspace(main, *window);
    });
    return shown || (FDialogHidden.isValid() && FDialogHidden.elapsed() < 2000);
}

bool TWindowStates::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // marco, mutter and metacity take a window on every workspace to the
    // current one alone when a dialog of it maps (whatever the dialog asked
    // for), at once or when they first focus it: while a dialog is shown,
    // and a little after, a window of the program that leaves the other
    // workspaces asks for all of them again.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    const TWindowAtoms* atoms = WindowAtoms();
    if (!atoms || change->atom != atoms->Ewmh._NET_WM_DESKTOP)
        return false;
    QWidget* window = QWidget::find(change->window);
    const TMainWindow main = FMainWindow();
    if (!window || !main.Window || !main.OnEveryWorkspace
        || (window != main.Window && !MainOnEveryWorkspace(main, *window)) || !DialogShownLately())
        return false;
    // After Qt has taken the event: the question is a round trip.
    const QPointer<QWidget> changed(window);
    QTimer::singleShot(0, this, [changed] {
        if (changed && changed->isVisible() && !ShownOnEveryWorkspace(*changed))
            AskForEveryWorkspace(*changed);
    });
    return false;
}

bool TWindowStates::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowTitleChange
        && type != QEvent::WindowStateChange)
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
            PrepareMap(window, FMainWindow());
        break;
    case QEvent::Hide:
        if (!event->spontaneous() && MainOnEveryWorkspace(FMainWindow(), window))
            FDialogHidden.start();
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
