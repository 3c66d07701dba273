#include "platform/forms/stdctrls/TUpDown.h"

#include "platform/forms/core/TApplication.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* MakeArrow(QWidget& parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(&parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}

TUpDown::TUpDown(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 17, 25);
}

QWidget* TUpDown::MakeWidget()
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = MakeArrow(*widget, Qt::UpArrow);
    QToolButton* down = MakeArrow(*widget, Qt::DownArrow);
    layout->addWidget(up);
    layout->addWidget(down);
    QObject::connect(up, &QToolButton::clicked, up, Guarded([this] { ArrowPressed(btNext); }));
    QObject::connect(down, &QToolButton::clicked, down, Guarded([this] { ArrowPressed(btPrev); }));
    return widget;
}

void TUpDown::ArrowPressed(TUDBtnType button)
{
    // A position the program set outside the range comes back to it.
    const int low = std::min(FMin, FMax);
    const int high = std::max(FMin, FMax);
    const int step = button == btNext ? 1 : -1;
    const auto position = static_cast<std::int16_t>(std::clamp(FPosition + step, low, high));
    if (position == FPosition)
        return;
    FPosition = position;
    if (OnClick)
        OnClick(this, button);
}
