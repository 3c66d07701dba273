#pragma once
// A horizontal track bar with tick marks below. Position stays within
// Min to Max. Each change of Position runs OnChange once: a change the
// program makes (also one that a new range forces) runs it inside the
// setter, a user's drag, key or click runs it inside the application's
// guard, while dragging too.
#include "platform/forms/core/TWinControl.h"

#include <functional>

class QAccessibleInterface;
class QSlider;

class TTrackBar final : public TWinControl {
public:
    explicit TTrackBar(TObject* owner = nullptr);

    // A Min above Max raises Max to it, a Max below Min lowers Min.
    int Min() const { return FMin; }
    void SetMin(int min);
    int Max() const { return FMax; }
    void SetMax(int max);
    int Position() const { return FPosition; }
    void SetPosition(int position);
    // A tick mark every Frequency positions from Min; 0 shows none.
    int Frequency() const { return FFrequency; }
    void SetFrequency(int frequency);
    // Kept for the form's design; the style draws its own thumb.
    int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int length) { FThumbLength = length; }
    // The step of the arrow keys and of Page Up and Page Down; Left, Up and
    // Page Up step towards Min, as on the platform.
    int LineSize() const { return FLineSize; }
    void SetLineSize(int size);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int size);

    TNotifyEvent OnChange;
    // What the screen shows for a position, which a screen reader is told
    // as the value (a percentage where the position is something else); the
    // position itself when unset. It must not fall as the position rises.
    std::function<int(int position)> ShownValue;
    int ShownValueOf(int position) const { return ShownValue ? ShownValue(position) : position; }

    // For the widget: its screen reader's interface.
    QAccessibleInterface* Accessible(QSlider* slider);

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;

private:
    QSlider& Slider() const;
    // Takes a range and the position clamped to it.
    void SetRange(int min, int max);
    void TakePosition(int position);
    void Changed();
    void ShowTicks();

    int FMin = 0;
    int FMax = 10;
    int FPosition = 0;
    int FFrequency = 1;
    int FThumbLength = 20;
    int FLineSize = 1;
    int FPageSize = 2;
};
