#include "platform/forms/x11/TopLevelWindow.h"

#include "platform/forms/x11/NativeWindow.h"
#include "platform/forms/x11/WindowManager.h"
#include "platform/graphics/PixelRows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

// Calls its function from the event loop when a compositing manager starts or stops.
class TCompositorWatch final : public QAbstractNativeEventFilter {
public:
    TCompositorWatch(QWidget& window, std::function<void()> changed) : FWindow(&window), FChanged(std::move(changed))
    {
        if (WatchCompositingManager())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TCompositorWatch() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    TCompositorWatch(const TCompositorWatch&) = delete;
    TCompositorWatch& operator=(const TCompositorWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Not while Qt handles the event: the window is made anew.
        if (eventType == "xcb_generic_event_t" && CompositingManagerChanged(message) && FWindow)
            QTimer::singleShot(0, FWindow, FChanged);
        return false;
    }

private:
    QPointer<QWidget> FWindow;
    std::function<void()> FChanged;
};

bool UpdateKeyBits(const QRgb* row, int left, int right, QRgb key, std::uint64_t* bits)
{
    // The bits of one word are gathered first and compared and stored
    // together, within the mask of the pixels the word holds.
    key &= 0xFFFFFFu;
    std::uint64_t changed = 0;
    for (int x = left; x < right;) {
        const int word = x / 64;
        const int end = std::min(right, (word + 1) * 64);
        const int shift = x % 64;
        const int count = end - x;
        std::uint64_t now = 0;
        // Key pixels are few: a test and a jump a pixel, not a bit made for
        // every pixel.
        for (int i = 0; i < count; ++i)
            if ((row[x + i] & 0xFFFFFFu) == key)
                now |= std::uint64_t{1} << i;
        const std::uint64_t mask = (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1) << shift;
        now <<= shift;
        changed |= (bits[word] ^ now) & mask;
        bits[word] = (bits[word] & ~mask) | now;
        x = end;
    }
    return changed != 0;
}

QRegion RegionWithoutColor(const QImage& image, TColor key)
{
    const QImage rows = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);
    const QRgb keyPixel = ToQRgb(key) & 0xFFFFFFu;
    // Rows with the same runs are one band of rectangles of that height,
    // sorted by y then x and never touching sideways: the form that
    // QRegion::setRects takes as it is.
    std::vector<QRect> rects;
    std::vector<QRect> band;
    std::vector<QRect> runs;
    int bandTop = 0;
    auto flushBand = [&](int bandBottom) {
        for (QRect r : band) {
            r.setTop(bandTop);
            r.setBottom(bandBottom - 1);
            rects.push_back(r);
        }
    };
    for (int y = 0; y < rows.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rows.constScanLine(y));
        runs.clear();
        int x = 0;
        while (x < rows.width()) {
            while (x < rows.width() && (row[x] & 0xFFFFFFu) == keyPixel)
                ++x;
            const int start = x;
            while (x < rows.width() && (row[x] & 0xFFFFFFu) != keyPixel)
                ++x;
            if (x > start)
                runs.emplace_back(start, y, x - start, 1);
        }
        const bool sameRuns = std::equal(
            runs.begin(), runs.end(), band.begin(), band.end(),
            [](const QRect& a, const QRect& b) { return a.left() == b.left() && a.right() == b.right(); });
        if (!sameRuns) {
            flushBand(y);
            band = runs;
            bandTop = y;
        }
    }
    flushBand(rows.height());
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

TTopLevelWindow::TTopLevelWindow(QWidget& window) : FWindow(window)
{
}

TTopLevelWindow::~TTopLevelWindow() = default;

void TTopLevelWindow::SetAlphaWhereComposited(std::function<void()> outdated)
{
    FAlphaWhereComposited = true;
    if (OnX11())
        FCompositorWatch = std::make_unique<TCompositorWatch>(FWindow, std::move(outdated));
}

bool TTopLevelWindow::OutputOutdated() const
{
    return FAlphaWhereComposited && FNativeWindowReady && CompositingManagerRuns() != FPerPixelAlpha;
}

void TTopLevelWindow::RenewNativeWindow()
{
    FNativeWindowReady = false;
    FMaskApplied = false;
    FKeyBits.clear();
}

void TTopLevelWindow::SetBorder(TFormBorderStyle style, TBorderIcons icons)
{
    FBorderStyle = style;
    FBorderIcons = icons;
    Qt::WindowFlags flags = Qt::Window;
    switch (style) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool;
        break;
    case bsSingle:
    case bsSizeable:
        break;
    }
    if (style != bsNone) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (icons.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            // A dialog's border has no minimise or maximise button.
            if (style != bsDialog) {
                if (icons.Contains(biMinimize))
                    flags |= Qt::WindowMinimizeButtonHint;
                if (icons.Contains(biMaximize))
                    flags |= Qt::WindowMaximizeButtonHint;
            }
            if (icons.Contains(biHelp))
                flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    if (StayOnTop())
        flags |= Qt::WindowStaysOnTopHint;
    FWindow.setWindowFlags(flags);
}

void TTopLevelWindow::SetOpacity(bool alphaBlend, std::uint8_t value)
{
    // On X11 Qt keeps this in _NET_WM_WINDOW_OPACITY, which a compositing
    // window manager applies to the whole window. A window with per-pixel
    // alpha carries it in its pixels instead (weston's XWayland ignores the
    // property).
    FAlphaBlend = alphaBlend;
    FOpacity = value;
    FWindow.setWindowOpacity(alphaBlend && !FPerPixelAlpha ? value / 255.0 : 1.0);
}

void TTopLevelWindow::SetStayOnTop(bool on)
{
    ::SetStayOnTop(FWindow, on);
}

bool TTopLevelWindow::StayOnTop() const
{
    return StaysOnTop(FWindow);
}

void TTopLevelWindow::PrepareShow()
{
    if (!FNativeWindowReady) {
        // Qt chooses a 32-bit visual with alpha for a translucent window when
        // it makes the native window.
        if (FAlphaWhereComposited) {
            const bool perPixel = CompositingManagerRuns();
            if (perPixel != FPerPixelAlpha) {
                FWindow.setAttribute(Qt::WA_TranslucentBackground, perPixel);
                FPerPixelAlpha = perPixel;
                SetOpacity(FAlphaBlend, FOpacity);
            }
        }
        FNativeWindowReady = true;
    }
    FWindow.winId();
    if (FNativeShapePending) {
        FNativeShapePending = false;
        SetNativeShape(&FWindow, FShape.isEmpty() ? QRegion(-1, -1, 1, 1) : FShape);
    }
    SetMotifHints();
    // The window manager drops the sticky state when it withdraws a window.
    if (FOnEveryWorkspace)
        ::SetOnEveryWorkspace(&FWindow);
}

void TTopLevelWindow::SetMotifHints()
{
    // Qt writes the functions of a window with a title and no caption
    // buttons but no decorations, and openbox then draws every button. A
    // border has a title; the window menu's icon only with biSystemMenu. It
    // can always be closed (the window manager's close, the close keystroke,
    // reaches OnClose); only a sizeable border resizes, and only a border
    // other than a dialog's minimises and maximises.
    if (FBorderStyle == bsNone)
        return;
    std::uint32_t functions = MwmFuncMove | MwmFuncClose;
    if (!FBorderIcons.Contains(biSystemMenu) && WindowManagerName() == QLatin1String("Openbox")) {
        // openbox takes from these hints only "no title bar" and "no
        // resizing", draws the window menu's icon and close on every title
        // bar, and offers minimise and maximise to any window but a toolbar
        // or a menu: a border without icons is typed a toolbar, and keeps
        // its title.
        ::SetMotifHints(&FWindow, functions, MwmDecorBorder | MwmDecorTitle);
        SetToolbarType(&FWindow);
        return;
    }
    std::uint32_t decorations = MwmDecorBorder | MwmDecorTitle;
    if (FBorderIcons.Contains(biSystemMenu))
        decorations |= MwmDecorMenu;
    if (IsSizeable(FBorderStyle)) {
        functions |= MwmFuncResize;
        decorations |= MwmDecorResizeHandle;
    }
    if (FBorderStyle != bsDialog && FBorderIcons.Contains(biSystemMenu)) {
        if (FBorderIcons.Contains(biMinimize)) {
            functions |= MwmFuncMinimize;
            decorations |= MwmDecorMinimize;
        }
        if (FBorderIcons.Contains(biMaximize)) {
            functions |= MwmFuncMaximize;
            decorations |= MwmDecorMaximize;
        }
    }
    ::SetMotifHints(&FWindow, functions, decorations);
}

void TTopLevelWindow::ForgetShape()
{
    FKeyBits.clear();
}

QRegion TTopLevelWindow::Shape() const
{
    return FKey ? FShape : QRegion(FWindow.rect());
}

void TTopLevelWindow::UpdateShape(const QImage& composed, const QRegion& changed, std::optional<TColor> key,
                                  double scale)
{
    if (key != FKey) {
        FKey = key;
        FKeyBits.clear();
    }
    if (!key) {
        if (FMaskApplied && OnX11())
            FWindow.clearMask();
        FMaskApplied = false;
        return;
    }
    const int words = (composed.width() + 63) / 64;
    const std::size_t size = static_cast<std::size_t>(words) * composed.height();
    const QRgb keyPixel = ToQRgb(*key);
    auto row = [&](int y) { return reinterpret_cast<const QRgb*>(composed.constScanLine(y)); };
    auto bitsOf = [&](int y) { return FKeyBits.data() + static_cast<std::size_t>(y) * words; };
    bool differs = false;
    if (!FMaskApplied || FKeyBits.size() != size) {
        FKeyBits.assign(size, 0);
        for (int y = 0; y < composed.height(); ++y)
            UpdateKeyBits(row(y), 0, composed.width(), keyPixel, bitsOf(y));
        differs = true;
    } else {
        // Only the pixels composed again can have changed.
        for (const QRect& r : changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                differs |= UpdateKeyBits(row(y), r.left(), r.right() + 1, keyPixel, bitsOf(y));
    }
    if (!differs)
        return;
    FMaskApplied = true;
    FShape = RegionWithoutColor(composed, *key);
    // Only X11 shapes windows (the offscreen platform of the tests has no
    // shapes). An empty mask would mean no mask at all, the whole window
    // shown: a window whose every pixel is keyed out keeps one pixel outside
    // itself.
    // Qt scales a mask to the screen's pixels from whole 1 x pixels: at
    // another scale the shape is the picture's own, set on the native window.
    if (OnX11() && scale == 1)
        FWindow.setMask(FShape.isEmpty() ? QRegion(-1, -1, 1, 1) : FShape);
    else if (OnX11() && !FNativeWindowReady)
        FNativeShapePending = true;
    else if (OnX11())
        SetNativeShape(&FWindow, FShape.isEmpty() ? QRegion(-1, -1, 1, 1) : FShape);
}
