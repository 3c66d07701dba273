#pragma once
// The Qt widget of a windowed control that holds graphic controls: its paint
// shows the control's composition, and the mouse events that reach no Qt
// child go to the control's graphic children first.
#include "platform/forms/TWinControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include <utility>

template <class QtBase>
class THostWidget : public QtBase {
public:
    template <class... Arguments>
    explicit THostWidget(TWinControl& control, Arguments&&... arguments)
        : QtBase(std::forward<Arguments>(arguments)...), FControl(control)
    {
        // Graphic controls see every move over them, with a button held or not.
        this->setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override { FControl.PaintWidget(*event); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!FControl.WidgetMousePress(*event))
            QtBase::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!FControl.WidgetMouseDoubleClick(*event))
            QtBase::mouseDoubleClickEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!FControl.WidgetMouseMove(*event))
            QtBase::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!FControl.WidgetMouseRelease(*event))
            QtBase::mouseReleaseEvent(event);
    }
    void leaveEvent(QEvent* event) override
    {
        FControl.WidgetLeave();
        QtBase::leaveEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QtBase::resizeEvent(event);
        FControl.WidgetResized();
    }

private:
    TWinControl& FControl;
};
