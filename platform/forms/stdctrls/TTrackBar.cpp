/*
 * Keeps a range and a position and mirrors them in a Qt slider. A user's move arrives through
 * valueChanged, a program's through SetPosition with the slider's signals blocked; both end in
 * TakePosition, which stores the value and runs OnChange if it differs. The setters also work
 * before the widget exists, and ShowState then loads the stored values into it. A screen reader
 * sees the range through ShownValueOf and sets it through the slider.
 */
#include "platform/forms/stdctrls/TTrackBar.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/stdctrls/RangeAccessible.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

// The platform's track bar moves towards Min with Up and Page Up, towards
// Max with Down and Page Down; Qt's slider goes the other way with those.
class TTrackBarSlider final : public QSlider {
public:
    explicit TTrackBarSlider(TTrackBar& bar) : QSlider(Qt::Horizontal), Bar(bar) { }

    TTrackBar& Bar;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        default:
            QSlider::keyPressEvent(event);
            return;
        }
        // Acting through the slider makes a key press emit valueChanged like a drag, so it reaches
        // TakePosition by the same path.
        triggerAction(action);
        event->accept();
    }
};

}

namespace {

QAccessibleInterface* TrackBarAccessible(const QString&, QObject* object)
{
    // The factory can be asked about any object; null declines those that are not this slider.
    auto* slider = dynamic_cast<TTrackBarSlider*>(object);
    return slider ? slider->Bar.Accessible(slider) : nullptr;
}

}

TTrackBar::TTrackBar(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 150, 45);
}

QWidget* TTrackBar::MakeWidget()
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(TrackBarAccessible);
    auto* slider = new TTrackBarSlider(*this);
    // Only the user moves the slider with its signals on: the setters hold them back.
    QObject::connect(slider, &QSlider::valueChanged, slider, Guarded([this](int value) { TakePosition(value); }));
    return slider;
}

void TTrackBar::ShowState()
{
    QSlider& slider = Slider();
    // With a stored range of 20 to 30 and position 25, a fresh slider at 0 would jump to 20 on
    // setRange, and its signal could overwrite the 25 before setValue reads it. The range has to
    // come first because the slider clamps values to the range it has.
    const QSignalBlocker blocker(slider);
    slider.setRange(FMin, FMax);
    slider.setValue(FPosition);
    slider.setSingleStep(FLineSize);
    slider.setPageStep(FPageSize);
    ShowTicks();
}

QAccessibleInterface* TTrackBar::Accessible(QSlider* slider)
{
    return new TRangeAccessible(slider, QAccessible::Slider,
                                {[this] { return ShownValueOf(FPosition); }, [this] { return ShownValueOf(FMin); },
                                 [this] { return ShownValueOf(FMax); },
                                 [this, slider](int value) {
                                     // The requested number is a shown value, so it is turned back
                                     // into a position first. Signals stay on here, so the change
                                     // is taken like a user's.
                                     slider->setValue(
                                         PositionShowing(value, FMin, FMax, [this](int p) { return ShownValueOf(p); }));
                                 }});
}

QSlider& TTrackBar::Slider() const
{
    return *static_cast<QSlider*>(Widget());
}

void TTrackBar::SetMin(int min)
{
    // With 0 to 10, a Min of 15 gives 15 to 15, and SetRange then moves the position to 15.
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
    if (WidgetMade()) {
        const QSignalBlocker blocker(Slider());
        Slider().setRange(min, max);
    }
    // Clamps the old position to the new range: at 8, a Max lowered to 5 makes it 5 and runs
    // OnChange once, while the slider's own jump stayed silent.
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int position)
{
    // std::clamp needs FMin not above FMax, which SetMin and SetMax see to.
    position = std::clamp(position, FMin, FMax);
    if (WidgetMade()) {
        const QSignalBlocker blocker(Slider());
        Slider().setValue(position);
    }
    TakePosition(position);
}

void TTrackBar::TakePosition(int position)
{
    if (position == FPosition)
        return;
    // Stored before the handler runs, so OnChange already reads the new Position.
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
    if (WidgetMade())
        ShowTicks();
}

void TTrackBar::ShowTicks()
{
    Slider().setTickPosition(FFrequency > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    Slider().setTickInterval(std::max(FFrequency, 0));
}

void TTrackBar::SetLineSize(int size)
{
    FLineSize = size;
    if (WidgetMade())
        Slider().setSingleStep(size);
}

void TTrackBar::SetPageSize(int size)
{
    FPageSize = size;
    if (WidgetMade())
        Slider().setPageStep(size);
}
