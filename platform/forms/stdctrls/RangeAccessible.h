#pragma once
// What a screen reader is told of a control that sets a value in a range
// (a slider, an up-down): its role, and as its value what its screen shows,
// which may be other than the position (a percentage, a picture's number).
#include <QAccessibleWidget>

#include <functional>

struct TShownRange {
    std::function<int()> Current, Min, Max;
    // Takes a value asked for by the screen reader, as the user's own move.
    std::function<void(int value)> Set;
};

class TRangeAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    TRangeAccessible(QWidget* widget, QAccessible::Role role, TShownRange range)
        : QAccessibleWidget(widget, role), FRange(std::move(range))
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return FRange.Current(); }
    QVariant maximumValue() const override { return FRange.Max(); }
    QVariant minimumValue() const override { return FRange.Min(); }
    QVariant minimumStepSize() const override { return 1; }
    void setCurrentValue(const QVariant& value) override { FRange.Set(value.toInt()); }

private:
    TShownRange FRange;
};

// The first position from `min` whose shown value reaches `wanted`, or `max`.
template <class Shown>
int PositionShowing(int wanted, int min, int max, const Shown& shown)
{
    int position = min;
    while (position < max && shown(position) < wanted)
        ++position;
    return position;
}
