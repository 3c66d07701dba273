#pragma once
// The one way a form's pixels reach the screen. A change marks its part
// here; at the end of the loop's turn the form composes once and this
// writes what was marked once: into the window's backing store and
// straight to the X11 window, a request per rectangle, or, where the window
// cannot take them so (hidden, scaled, holding child widgets), by Qt's
// repaint, whose paint events draw through Draw, as containers' do.
#include "platform/forms/x11/NativeWindow.h"

#include <QRegion>
#include <QVarLengthArray>

class QImage;
class QPaintDevice;
class QWidget;

class TScreenWriter final {
public:
    explicit TScreenWriter(QWidget& window) : FWindow(window) { }
    TScreenWriter(const TScreenWriter&) = delete;
    TScreenWriter& operator=(const TScreenWriter&) = delete;

    // Marks a part of the window as not yet on the screen. True when it is
    // the first since the last write: a write is then to be scheduled.
    bool Mark(const QRect& area);
    bool Pending() const { return !FUnpainted.isEmpty(); }
    const QRegion& Unpainted() const { return FUnpainted; }

    // Writes what is marked from `pixels` (the window's picture: RGB32 at
    // 1 x, or any format at the screen's scale), and marks nothing more.
    void Write(const QImage& pixels);
    // Has Qt repaint what is marked (a hidden window, or one holding child
    // widgets, which paint themselves).
    void Repaint();

    // Draws `region` (the widget's coordinates) of a picture of the same
    // place, at 1 x or at the screen's scale, in a paint event.
    static void Draw(QPaintDevice& device, const QImage& pixels, const QRegion& region);

private:
    bool WriteDirect(const QImage& pixels);

    QWidget& FWindow;
    QRegion FUnpainted;
    NativePixelWriter FNative;
};

// The rectangles a write sends for a region: its pieces joined down its
// bands, then the smallest joined into the one that grows least by it,
// until at most `most` are left. A clock's minute turn changes dozens of small
// areas, and each request costs the server a clip against the window's shape.
QVarLengthArray<QRect, 8> FewAreas(const QRegion& region, qsizetype most = 8);
