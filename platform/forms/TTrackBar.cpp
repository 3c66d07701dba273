/*
 * Keeps a position within a range and shows it on a QSlider. The user's moves and the program's
 * SetPosition both end in TakePosition, so OnChange runs for either, once per real change.
 */
#include "platform/forms/TTrackBar.h"

#include "platform/forms/TApplication.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

TTrackBar::TTrackBar(TObject* owner) : TWinControl(owner, new QSlider(Qt::Horizontal))
{
    QSlider& slider = Slider();
    slider.setRange(FMin, FMax);
    slider.setValue(FPosition);
    slider.setSingleStep(FLineSize);
    slider.setPageStep(FPageSize);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(FFrequency);
    // Only the user moves the slider with its signals on: the setters hold them back.
    QObject::connect(&slider, &QSlider::valueChanged, &slider,
                     Guarded([this](int value) { TakePosition(value); }));
    SetBounds(0, 0, 150, 45);
}

QSlider& TTrackBar::Slider() const
{
    return *static_cast<QSlider*>(Widget());
}

void TTrackBar::SetMin(int min)
{
    // A minimum above the maximum carries it along: with 0 to 10, SetMin(20) gives 20 to 20.
    SetRange(min, std::max(min, FMax));
}

void TTrackBar::SetMax(int max)
{
    SetRange(std::min(FMin, max), max);
}

void TTrackBar::SetRange(int min, int max)
{
    FMin = min;
    FMax = max;
    {
        // A narrower range can move the slider's value at once; the position is taken below
        // instead.
        const QSignalBlocker blocker(Slider());
        Slider().setRange(min, max);
    }
    // Brings the old position into the new range: at 8, SetMax(5) moves it to 5 and runs OnChange.
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int position)
{
    // std::clamp requires FMin not to exceed FMax, so a direct caller of SetRange must pass them
    // in order.
    position = std::clamp(position, FMin, FMax);
    {
        const QSignalBlocker blocker(Slider());
        Slider().setValue(position);
    }
    TakePosition(position);
}

void TTrackBar::TakePosition(int position)
{
    if (position == FPosition)
        return;
    FPosition = position;
    Changed();
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TTrackBar::SetFrequency(int frequency)
{
    FFrequency = frequency;
    // Zero or less hides the ticks.
    Slider().setTickPosition(frequency > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    Slider().setTickInterval(std::max(frequency, 0));
}

void TTrackBar::SetLineSize(int size)
{
    FLineSize = size;
    Slider().setSingleStep(size);
}

void TTrackBar::SetPageSize(int size)
{
    FPageSize = size;
    Slider().setPageStep(size);
}
