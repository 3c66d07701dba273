#pragma once
// The one way a form's composed pixels reach the screen. Whatever changes
// them (a handler of any form, a timer, a nested loop's handler acting on
// another form) marks the changed part here; the application's paint batch
// has the form write it within the same turn of the message loop: into the
// window's backing store, which Qt's own repaints (an exposed window) draw
// from, and straight to the window on X11, a request per changed rectangle.
// Where the window cannot take them that way, Qt repaints the part, and
// its paint event draws the same composition (TComposition::DrawOn).
#include "platform/forms/x11/NativeWindow.h"

#include <QRegion>

class QImage;
class QWidget;

class TScreenWriter final {
public:
    explicit TScreenWriter(QWidget& window) : FWindow(window) {}
    TScreenWriter(const TScreenWriter&) = delete;
    TScreenWriter& operator=(const TScreenWriter&) = delete;

    // Marks a part of the window as not yet on the screen. True when it is
    // the first since the last write: a write is then to be scheduled.
    bool Mark(const QRect& area);
    // For a caller that took what was marked and marks what `unpainted`
    // holds instead: what it took and one part more.
    void MarkAs(const QRegion& unpainted) { FUnpainted = unpainted; }
    bool Pending() const { return !FUnpainted.isEmpty(); }
    const QRegion& Unpainted() const { return FUnpainted; }
    // The part marked so far, which is no longer marked.
    QRegion Take();

    // Writes the pixels of `changed` of the composition (Format_RGB32, the
    // window's size) to the backing store and the screen. False, with
    // nothing written, when the window cannot take them that way now
    // (hidden, not yet exposed, resized, or holding child widgets, which
    // paint through Qt's own repaint).
    bool Write(const QImage& surface, const QRegion& changed);

private:
    QWidget& FWindow;
    QRegion FUnpainted;
    NativePixelWriter FNative;
};
