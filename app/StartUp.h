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

void CreateForms(TApplication& application);
