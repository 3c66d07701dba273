#pragma once
// The Qt widget of a windowed control that holds graphic controls: its paint
// shows the control's composition, and the mouse events that reach no Qt
// child go to the control's graphic children first (TMouseForwarding, which
// the forms share).
#include "platform/forms/core/TWinControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include <utility>

// The mouse events that reach no Qt child of a windowed control's widget go
// to the control's graphic children first: the host widgets' and the forms'.
template <class QtBase>
class TMouseForwarding : public QtBase {
public:
    using QtBase::QtBase;

protected:
    // The control whose widget this is.
    virtual TWinControl& MouseHost() = 0;

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!MouseHost().WidgetMousePress(*event))
            QtBase::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!MouseHost().WidgetMouseDoubleClick(*event))
            QtBase::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!MouseHost().WidgetMouseMove(*event))
            QtBase::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!MouseHost().WidgetMouseRelease(*event))
            QtBase::mouseReleaseEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        MouseHost().WidgetLeave();
        QtBase::leaveEvent(event);
    }
};

template <class QtBase>
class THostWidget : public TMouseForwarding<QtBase> {
public:
    template <class... Arguments>
    explicit THostWidget(TWinControl& control, Arguments&&... arguments)
        : TMouseForwarding<QtBase>(std::forward<Arguments>(arguments)...), FControl(control)
    {
        // Graphic controls see every move over them, with a button held or not.
        this->setMouseTracking(true);
    }

protected:
    TWinControl& MouseHost() override { return FControl; }
    void paintEvent(QPaintEvent* event) override { FControl.PaintWidget(*event); }
    void resizeEvent(QResizeEvent* event) override
    {
        QtBase::resizeEvent(event);
        FControl.WidgetResized();
    }

private:
    TWinControl& FControl;
};
