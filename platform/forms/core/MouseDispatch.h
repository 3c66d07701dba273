#pragma once
// Mouse dispatch of a container to its graphic controls: a press goes to the
// topmost visible, enabled control under the pointer, which then holds the
// capture: it gets the moves and the release until the last button is
// released or the capture is released. Moves and releases without a capture
// go to the control under the pointer, which is told when the pointer enters
// and leaves it; a click needs the press and the release on one control. A
// right-click opens the control's popup menu at the pointer.
#include "platform/controls/TControl.h"

#include <vector>

class QMouseEvent;
class TGraphicControl;

class TMouseDispatch final {
public:
    using TControlAt = std::function<TGraphicControl*(int x, int y)>;
    explicit TMouseDispatch(TControlAt controlAt) : FControlAt(std::move(controlAt)) { }
    ~TMouseDispatch();

    // Each returns false when no control took the event.
    bool Press(const QMouseEvent& event);
    bool DoubleClick(const QMouseEvent& event);
    bool Move(const QMouseEvent& event);
    bool Release(const QMouseEvent& event);
    void Leave();

    void ReleaseCapture();
    // A control leaves the container.
    void Forget(const TControl& control);

private:
    enum class TPress { Single, Double };
    bool ButtonDown(const QMouseEvent& event, TPress press);
    void Capture(TGraphicControl* control);
    void TrackPointer(TGraphicControl* control);

    TControlAt FControlAt;
    TGraphicControl* FCaptured = nullptr;
    TGraphicControl* FHovered = nullptr;
};

// Releases the mouse capture, wherever a control holds it (the platform's
// ReleaseCapture).
void ReleaseCapture();
