#pragma once
// What a top-level window asks of the window manager: to keep it above the
// others, and to move it with the pointer as when its caption is dragged.
// X11 is asked through xcb; on other platforms (the offscreen platform of the
// tests) Qt's own state stands in.
class QWidget;

// Puts the window into or out of the stay-on-top layer without re-creating
// or hiding it: its position, shape, opacity and taskbar state stay.
void SetStayOnTop(QWidget& window, bool on);
bool StaysOnTop(const QWidget& window);

// Whether the window manager shows the window on every workspace now
// (_NET_WM_DESKTOP 0xFFFFFFFF).
bool ShownOnEveryWorkspace(const QWidget& window);

// Asks the window manager to show a mapped window on every workspace
// (_NET_WM_DESKTOP 0xFFFFFFFF and the sticky state), as a pager would.
void AskForEveryWorkspace(QWidget& window);

// Ends the showing of the desktop (_NET_SHOWING_DESKTOP), which hides every
// window, where it is on.
void EndShowingDesktop();

// Raises the window and asks the window manager to activate it
// (_NET_ACTIVATE_WINDOW, as a pager asks for the user), which also brings
// it back from minimised.
void ActivateWindow(QWidget& window);

// Whether the left mouse button is held now, as the X server has it. Qt's own
// idea of the buttons goes wrong after a window manager's move, which takes
// the button's release away from the program.
bool LeftButtonDown();

enum class TWindowMove {
    // The left button is not held: nothing happens.
    None,
    // The window manager moves the window until the button is released.
    WindowManager,
    // The window manager has no move of its own: the window follows the
    // pointer until the button is released.
    FollowingPointer,
};

// Moves the window with the pointer while the left button stays held, as a
// drag of a caption bar does: the window manager's move where there is one,
// else FollowPointer. Call it from a mouse event; when the left button is not
// really held it does nothing and returns None.
//
// After a move the release of the button does not reach the program: when
// the result is not None the caller must take the button as released now
// (drop its mouse capture and the press it remembers) and must not trust the
// buttons of Qt's mouse events until the next press; LeftButtonDown is right.
TWindowMove StartSystemMove(QWidget& window);

// The fallback alone: from now on the window keeps its offset to the pointer
// until the left button is released. False, with nothing started, when the
// button is not held. A window already following goes on as it is.
bool FollowPointer(QWidget& window);
