#pragma once
// What every top-level window of the program tells the window manager,
// whoever made it (the forms, Qt's file, colour and message dialogs, the
// colour picker's drop-down): it skips the taskbar and the pager, at every
// showing, as a window manager drops these states when a window is
// withdrawn; its WM_NAME is typed as ICCCM says; a window without an owner
// is transient for the modal form that runs, or for the main form, so every
// window stays with the clock, above the window it belongs to. The windows
// of a main form on every workspace are on every workspace too, and keep it
// and the main form there while they are shown. And
// as no window has a taskbar button to come back by, a window that the
// window manager minimises (openbox minimises a dialog's owner with it)
// comes back at once.
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QWidget;

class TWindowStates final : public QObject, public QAbstractNativeEventFilter {
public:
    // The program's main window, and whether it is on every workspace.
    struct TMainWindow {
        QWidget* Window = nullptr;
        bool OnEveryWorkspace = false;
    };

    // Watches the application's windows for as long as `owner` lives; asks
    // `mainWindow` for the main window whenever it needs it.
    static void Install(QObject* owner, std::function<TMainWindow()> mainWindow);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    // A window of the program other than the main form is shown, or was
    // hidden a moment ago.
    bool DialogShownLately() const;

    QElapsedTimer FDialogHidden;
    std::function<TMainWindow()> FMainWindow;
};
