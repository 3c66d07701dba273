#pragma once
// An up-down control: two arrows, one above the other. Position, Min and
// Max are signed 16-bit values. The program's Position is stored as given,
// without a range check and without an event. A press of an arrow (held, it
// repeats) moves the position by one, up for the upper arrow, clamped
// to Min to Max, and then runs OnClick inside the application's guard; a
// press that leaves the position where it was (at a limit) runs nothing.
// Tab reaches it, and the arrow keys press its arrows.
#include "platform/forms/core/TWinControl.h"

#include <cstdint>
#include <functional>

enum TUDBtnType { btNext, btPrev };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

class TUpDown final : public TWinControl {
public:
    explicit TUpDown(TObject* owner = nullptr);

    // The setters take the low 16 bits of the value, signed, as the
    // platform's 16-bit properties do.
    std::int16_t Min() const { return FMin; }
    void SetMin(int min) { FMin = static_cast<std::int16_t>(min); }
    std::int16_t Max() const { return FMax; }
    void SetMax(int max) { FMax = static_cast<std::int16_t>(max); }
    std::int16_t Position() const { return FPosition; }
    void SetPosition(int position) { FPosition = static_cast<std::int16_t>(position); }

    // Replaces the control's notify-only OnClick: it is told which arrow.
    TUDClickEvent OnClick;
    // What the screen shows for a position, which a screen reader is told
    // as the value; the position itself when unset. It must not fall as the
    // position rises.
    std::function<int(int position)> ShownValue;
    int ShownValueOf(int position) const { return ShownValue ? ShownValue(position) : position; }

    // An arrow pressed by the user: the mouse, the keyboard or a screen reader.
    void PressArrow(TUDBtnType button);

protected:
    QWidget* MakeWidget() override;

private:
    std::int16_t FMin = 0;
    std::int16_t FMax = 100;
    std::int16_t FPosition = 0;
};
