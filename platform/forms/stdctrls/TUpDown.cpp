/*
 * Shows two arrow buttons stacked in one focusable widget and steps a position by one for each
 * press. Clicks, keys and a screen reader's request all go through PressArrow, which clamps the
 * position, stores it and runs OnClick if it changed. The widget keeps no position of its own, so
 * nothing on it has to be updated after a step. Min may lie above Max, so the code sorts the two
 * wherever it needs a range.
 */
#include "platform/forms/stdctrls/TUpDown.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/stdctrls/RangeAccessible.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Auto-repeat sends clicked again and again while the arrow is held, so the position keeps
// stepping. Without a focus policy of their own the arrows leave the focus, and so the key
// handling, to the widget around them.
QToolButton* MakeArrow(QWidget& parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(&parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

// The two arrows in one control that Tab reaches: Up and Right press the
// upper arrow, Down and Left the lower one. A focus frame is drawn round the
// arrows while it has the focus.
class TUpDownWidget final : public QWidget {
public:
    explicit TUpDownWidget(TUpDown& upDown) : FUpDown(upDown) { setFocusPolicy(Qt::TabFocus); }

    TUpDown& FUpDown;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        std::optional<TUDBtnType> button;
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            button = btNext;
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            button = btPrev;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        // Keys arrive by an event and not by a Guarded connection as the clicks do, so the guard
        // is applied here.
        CallGuarded([this, button] { FUpDown.PressArrow(*button); });
        event->accept();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        ShowFocus(true);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        ShowFocus(false);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // A one-pixel outline covers one pixel more than the rectangle's size each way; without
        // the -1 its right and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    // The arrows keep their look; only a focused control leaves a pixel
    // round them for the frame.
    void ShowFocus(bool focused)
    {
        layout()->setContentsMargins(focused ? QMargins(1, 1, 1, 1) : QMargins());
        // The repaint also matters when focus is lost: paintEvent then draws nothing, which
        // removes the old frame.
        update();
    }
};

QAccessibleInterface* UpDownAccessible(const QString&, QObject* object)
{
    // Null for other objects leaves them to whichever factory does handle them.
    auto* widget = dynamic_cast<TUpDownWidget*>(object);
    if (!widget)
        return nullptr;
    TUpDown& control = widget->FUpDown;
    // The callbacks below outlive this function, so they copy this lambda; the control itself is
    // held by reference.
    const auto shown = [&control](int position) { return control.ShownValueOf(position); };
    return new TRangeAccessible(widget, QAccessible::SpinBox,
                                {[&control, shown] { return shown(control.Position()); },
                                 [&control, shown] { return shown(std::min(control.Min(), control.Max())); },
                                 [&control, shown] { return shown(std::max(control.Min(), control.Max())); },
                                 [&control, shown](int value) {
                                     const int low = std::min(control.Min(), control.Max());
                                     const int high = std::max(control.Min(), control.Max());
                                     const int target = PositionShowing(value, low, high, shown);
                                     // Goes step by step so that a request looks like presses of
                                     // the arrow: from 3 to 6 is three btNext presses, each with
                                     // its own OnClick. The target lies between low and high, so
                                     // the clamping in PressArrow does not keep it out of reach.
                                     while (control.Position() != target)
                                         control.PressArrow(control.Position() < target ? btNext : btPrev);
                                 }});
}

}

TUpDown::TUpDown(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 17, 25);
}

QWidget* TUpDown::MakeWidget()
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(UpDownAccessible);
    auto* widget = new TUpDownWidget(*this);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // With neither margins nor spacing the two expanding arrows share the whole control, half the
    // height each.
    layout->setSpacing(0);
    QToolButton* up = MakeArrow(*widget, Qt::UpArrow);
    QToolButton* down = MakeArrow(*widget, Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    QObject::connect(up, &QToolButton::clicked, up, Guarded([this] { PressArrow(btNext); }));
    QObject::connect(down, &QToolButton::clicked, down, Guarded([this] { PressArrow(btPrev); }));
    return widget;
}

void TUpDown::PressArrow(TUDBtnType button)
{
    // A position the program set outside the range comes back to it.
    const int low = std::min(FMin, FMax);
    const int high = std::max(FMin, FMax);
    // The upper arrow raises the number even when Min is above Max; the order of the two does not
    // turn the direction round.
    const int step = button == btNext ? 1 : -1;
    // With a range of 0 to 100 and a position of 120, either arrow gives 100, as both 121 and 119
    // are clamped. Clamping comes before the narrowing to 16 bits, so a step past the end of the
    // range is cut back first.
    const auto position = static_cast<std::int16_t>(std::clamp(FPosition + step, low, high));
    // Pressing on at the end of the range stops here, so a held arrow does not go on running
    // OnClick.
    if (position == FPosition)
        return;
    // Stored first, so the handler reads the new Position.
    FPosition = position;
    if (OnClick)
        OnClick(this, button);
}
