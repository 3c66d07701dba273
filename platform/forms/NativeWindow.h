#pragma once
// What the window system needs beyond Qt's own API. On platforms other than
// X11 (the offscreen platform of the tests) these do nothing.
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <vector>

class QImage;
class QRegion;
class QWidget;
struct xcb_connection_t;

// Keeps the window out of the taskbar and the pager. Call it once the native
// window exists and before it is first shown: the window manager reads the
// state when the window is mapped.
void SetSkipTaskbar(QWidget* window);

// Shows the window on every workspace of the desktop, as a desktop gadget
// follows its user from one to the next (_NET_WM_STATE_STICKY, and
// _NET_WM_DESKTOP 0xFFFFFFFF). Call it before each map: the window manager
// reads both when it maps the window and drops the state when it withdraws it.
void SetOnEveryWorkspace(QWidget* window);

// Marks the window as transient for `owner` (WM_TRANSIENT_FOR), so the
// window manager keeps it above its owner, also above one that stays on
// top. Qt writes the property only for dialog-type windows and deletes it
// when it shows any other, such as a borderless form: call it after the
// window is shown.
void SetTransientFor(QWidget* window, QWidget* owner);

// True when a compositing manager runs on the X server (it owns the
// _NET_WM_CM_S0 selection): windows may then have per-pixel alpha.
bool CompositingManagerRuns();

// True when the program runs on X11.
bool OnX11();
// The program's connection to the X server; nullptr on other platforms.
xcb_connection_t* X11Connection();
// The atom of a name, made if the server has none yet; XCB_ATOM_NONE when
// the server does not answer.
std::uint32_t InternAtom(xcb_connection_t* connection, const char* name);

// Sends pixels of a composed picture straight to a window on X11. Qt's flush
// of its backing store costs a clock tick many times what its few changed
// pixels do; this is one small request per changed rectangle.
class NativePixelWriter {
public:
    NativePixelWriter() = default;
    NativePixelWriter(const NativePixelWriter&) = delete;
    NativePixelWriter& operator=(const NativePixelWriter&) = delete;
    ~NativePixelWriter();

    // Puts the pixels of `region` of `image` (Format_RGB32, the window's
    // size) at the same place in the window. False, with nothing sent, when
    // the window is not on X11, is scaled, or does not take 32-bit xRGB pixels
    // as they are.
    bool Put(QWidget& window, const QImage& image, const QRegion& region);

private:
    // Learns the window's pixel format once for each native window.
    bool Prepare(WId window);

    xcb_connection_t* FConnection = nullptr;
    std::uint32_t FMaxRequestWords = 0;
    WId FWindow = 0;
    std::uint32_t FContext = 0;
    bool FUsable = false;
    std::vector<std::uint32_t> FRows;
};
