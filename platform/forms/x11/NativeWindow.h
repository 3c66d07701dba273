#pragma once
// What the window system needs beyond Qt's own API. On platforms other than
// X11 (the offscreen platform of the tests) these do nothing.
#include <QtGui/qwindowdefs.h>

#include <cstdint>
#include <span>
#include <vector>

class QImage;
class QRect;
class QRegion;
class QString;
class QWidget;
struct xcb_connection_t;

// Keeps the window out of the taskbar and the pager, beside the states it
// has. Call it before every map of the window: the window manager reads the
// states when the window is mapped and drops them when it is withdrawn.
void SetSkipTaskbar(QWidget* window);

// The Motif window manager hints: which decorations (MwmDecor…) the frame
// has and which functions (MwmFunc…) the window manager offers, replacing
// what Qt wrote. Call it before the window is mapped.
constexpr std::uint32_t MwmFuncResize = 1u << 1;
constexpr std::uint32_t MwmFuncMove = 1u << 2;
constexpr std::uint32_t MwmFuncMinimize = 1u << 3;
constexpr std::uint32_t MwmFuncMaximize = 1u << 4;
constexpr std::uint32_t MwmFuncClose = 1u << 5;
constexpr std::uint32_t MwmDecorBorder = 1u << 1;
constexpr std::uint32_t MwmDecorResizeHandle = 1u << 2;
constexpr std::uint32_t MwmDecorTitle = 1u << 3;
constexpr std::uint32_t MwmDecorMenu = 1u << 4;
constexpr std::uint32_t MwmDecorMinimize = 1u << 5;
constexpr std::uint32_t MwmDecorMaximize = 1u << 6;
void SetMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations);

// Types the window as a toolbar (_NET_WM_WINDOW_TYPE_TOOLBAR), replacing the
// type Qt wrote. Call it before the window is mapped.
void SetToolbarType(QWidget* window);

// The name the running window manager gives itself (_NET_WM_NAME of the
// window _NET_SUPPORTING_WM_CHECK names, such as "Openbox"); empty when none
// runs or it gives none.
QString WindowManagerName();

// Writes WM_NAME in the type ICCCM gives it (IcccmText). Qt writes it as the
// C library's locale converts it, which in a locale that the C library does
// not have is the UTF-8 bytes typed as Latin-1. Call it after Qt set the
// title.
void SetLegacyTitle(QWidget* window, const QString& title);

// Sets the window's shape (bounding and input) to `region`, given in the
// native window's own pixels, as Qt's mask cannot on a scaled screen.
void SetNativeShape(QWidget* window, const QRegion& region);

// True when the X server has any key held down.
bool AnyKeyDown();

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

// Asks the X server to tell the program when the owner of that selection
// changes: a compositing manager starts or stops. False when it cannot.
bool WatchCompositingManager();
// True when `event` (an xcb_generic_event_t) tells that the owner of the
// compositing manager's selection changed.
bool CompositingManagerChanged(const void* event);

// True when the program runs on X11.
bool OnX11();
// Sends the requests made so far to the X server. Qt's own (a window's
// opacity, its shape, its stacking) and ours wait in the connection's buffer
// until something flushes it: the application does at the end of each turn
// of the message loop.
void FlushX11();
// Sends the requests made so far and waits until the server has handled them.
void SyncX11();
// The program's connection to the X server; nullptr on other platforms.
xcb_connection_t* X11Connection();
// Sends pixels of a composed picture straight to a window on X11. Qt's flush
// of its backing store costs a clock tick many times what its few changed
// pixels do; this is one small request per changed rectangle.
class NativePixelWriter {
public:
    NativePixelWriter() = default;
    NativePixelWriter(const NativePixelWriter&) = delete;
    NativePixelWriter& operator=(const NativePixelWriter&) = delete;
    ~NativePixelWriter();

    // Puts the pixels of `areas` of `image` (Format_RGB32, the window's
    // size) at the same place in the window. False, with nothing sent, when
    // the window is not on X11, is scaled, or does not take 32-bit xRGB pixels
    // as they are. The requests leave with the next FlushX11.
    bool Put(QWidget& window, const QImage& image, std::span<const QRect> areas);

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
