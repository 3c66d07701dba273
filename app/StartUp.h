#pragma once
// The program's start-up: its forms, created in this order. The first is
// the main form; the program ends when it closes.
class TApplication;

// Chooses X11 (xcb) as the window system whatever QT_QPA_PLATFORM asks: the
// window's shape, its place on the screen and its move need X11, which a
// Wayland session offers through XWayland. Overriding another request, it
// says so in one line on standard error. It also names the window class
// "krugo" whatever the program file is called, for the compositors' rules.
// Call it before the application is made.
void ChooseWindowSystem();

// While the application is made: Qt's xcb platform ends a program that
// cannot connect to its display with a core dump and advice to reinstall.
// While this guard lives, a fatal message of Qt's ends the program with
// status 1 and one line naming the display instead; Qt's other messages
// are held until the guard goes.
class TDisplayFailureReport final {
public:
    TDisplayFailureReport();
    ~TDisplayFailureReport();
    TDisplayFailureReport(const TDisplayFailureReport&) = delete;
    TDisplayFailureReport& operator=(const TDisplayFailureReport&) = delete;
};

void CreateForms(TApplication& application);
