#pragma once
// The Qt widgets inside the windowed controls, where a test acts as a user:
// the arrows of an up-down, the slider of a track bar and its handle.
#include "platform/forms/stdctrls/TTrackBar.h"
#include "platform/forms/stdctrls/TUpDown.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

inline QToolButton* Arrow(TUpDown& upDown, Qt::ArrowType type)
{
    for (QToolButton* button : upDown.Widget()->findChildren<QToolButton*>())
        if (button->arrowType() == type)
            return button;
    return nullptr;
}

inline QSlider& SliderOf(TTrackBar& bar)
{
    return *static_cast<QSlider*>(bar.Widget());
}

inline QRect HandleRect(QSlider& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.tickPosition = slider.tickPosition();
    option.tickInterval = slider.tickInterval();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}
