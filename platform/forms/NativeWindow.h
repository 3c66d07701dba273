#pragma once
// What the window system needs beyond Qt's own API. On platforms other than
// X11 (the offscreen platform of the tests) these do nothing.
class QWidget;

// Keeps the window out of the taskbar and the pager. Call it once the native
// window exists and before it is first shown: the window manager reads the
// state when the window is mapped.
void SetSkipTaskbar(QWidget* window);

// True when the program runs on X11.
bool OnX11();
