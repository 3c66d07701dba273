#pragma once
// The top-level window of a form: its frame and caption buttons, its
// opacity, the shape that the colour key cuts out of it, its stacking
// (normal or stay on top) and its absence from the taskbar.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TSet.h"

#include <QImage>
#include <QRegion>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class TCompositorWatch;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// Whether a border lets the user change the window's size.
constexpr bool IsSizeable(TFormBorderStyle style)
{
    return style == bsSizeable || style == bsSizeToolWin;
}
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsStayOnTop };

class TTopLevelWindow final {
public:
    explicit TTopLevelWindow(QWidget& window);
    ~TTopLevelWindow();
    TTopLevelWindow(const TTopLevelWindow&) = delete;
    TTopLevelWindow& operator=(const TTopLevelWindow&) = delete;

    // The window flags of a border style and its caption buttons; set before
    // the window is first shown, as they re-create the native window.
    void SetBorder(TFormBorderStyle style, TBorderIcons icons);
    // The opacity of the whole window: AlphaBlendValue while AlphaBlend is on.
    void SetOpacity(bool alphaBlend, std::uint8_t value);
    // Switches stay-on-top on the native window, which the window manager
    // restacks: the window keeps its place, shape, opacity and states.
    void SetStayOnTop(bool on);
    bool StayOnTop() const;
    // Whether the window shows on every workspace; set before it is shown.
    void SetOnEveryWorkspace(bool on) { FOnEveryWorkspace = on; }
    bool OnEveryWorkspace() const { return FOnEveryWorkspace; }
    // The window takes a visual with per-pixel alpha where a compositing
    // manager runs; set before it is shown. When one starts or stops later,
    // `outdated` is called (from the event loop) to make the native window
    // anew with RenewNativeWindow.
    void SetAlphaWhereComposited(std::function<void()> outdated);
    // True when the window's output no longer fits the compositing manager
    // that runs or does not: it was made with per-pixel alpha and none runs,
    // or the other way round.
    bool OutputOutdated() const;
    // Forgets the native window, which the caller has just destroyed, and
    // its shape: the next PrepareShow makes it with the visual that fits.
    void RenewNativeWindow();
    // The window has per-pixel alpha: its pixels carry the opacity, the key
    // colour's pixels are transparent.
    bool PerPixelAlpha() const { return FPerPixelAlpha; }
    // Makes the native window and sets what the window manager must know
    // before it maps it: called before every showing. (The skip-taskbar and
    // skip-pager states and the WM_NAME of every window of the program are
    // set by TWindowStates.)
    void PrepareShow();

    // Brings the shape up to date after the pixels in `changed` of the
    // composed picture were composed again (all of them when `all`); with no
    // key the window keeps every pixel. The shape is rebuilt only when the
    // key pixels changed.
    // A picture at a screen's scale (`scale` other than 1) gives the shape in
    // the window's own pixels.
    void UpdateShape(const QImage& composed, const QRegion& changed, std::optional<TColor> key, double scale = 1);
    // Forgets the key pixels: the next update checks every pixel.
    void ForgetShape();
    // The part of the window that it keeps, in the pixels of the picture
    // that the last UpdateShape had.
    QRegion Shape() const;

private:
    // The decorations and functions that the window manager is to offer,
    // as Motif hints.
    void SetMotifHints();

    QWidget& FWindow;
    TFormBorderStyle FBorderStyle = bsNone;
    TBorderIcons FBorderIcons;
    bool FNativeWindowReady = false;
    bool FOnEveryWorkspace = false;
    bool FAlphaWhereComposited = false;
    std::unique_ptr<TCompositorWatch> FCompositorWatch;
    bool FPerPixelAlpha = false;
    // The opacity last set, kept for a window made anew with another output.
    bool FAlphaBlend = false;
    std::uint8_t FOpacity = 255;
    // One bit per client pixel, set where the key colour is. Empty when every
    // pixel is to be checked.
    std::vector<std::uint64_t> FKeyBits;
    std::optional<TColor> FKey;
    bool FMaskApplied = false;
    QRegion FShape;
    // A shape at the screen's pixels made before the native window was: it
    // is set when the window is made, as making it here would choose the
    // window's visual before PrepareShow does.
    bool FNativeShapePending = false;
};

// The region of the pixels of `image` whose colour is not `key`, as bands of
// rectangles: the window shape of a colour-keyed form.
QRegion RegionWithoutColor(const QImage& image, TColor key);

// Sets the bits of the pixels left .. right - 1 of a 32-bit row whose colour
// is the key (alpha ignored) and clears the others, bit x % 64 of word
// x / 64 for pixel x; true when any bit changed.
bool UpdateKeyBits(const QRgb* row, int left, int right, QRgb key, std::uint64_t* bits);
