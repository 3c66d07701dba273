/*
 * Builds and runs the colour picker's drop-down: it places the window by its owner, moves the
 * keyboard between the grid and the buttons, and turns clicks and keys into signals. Open()
 * settles the selection, the size and the place before showing the window. The ways of closing
 * here go through hide(), so hideEvent() is the one place that emits Closed, and a choice or a
 * request for more colours is emitted after it.
 */
#include "platform/forms/pickers/ColorPickerPopup.h"

#include "platform/forms/pickers/ColorGrid.h"
#include "platform/forms/pickers/ColorSwatch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

ColorPickerPopup::ColorPickerPopup(QWidget* owner)
    : QWidget(owner, Qt::Popup), FOwner(owner), FGrid(new ColorGrid(this))
{
    FNoneButton = MakeButton(tr("Нет цвета"), NoColorIcon(palette()));
    FColorsButton = MakeButton(tr("Другие цвета..."), MoreColorsIcon(palette()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(1);
    // Keeps the window at the layout's size hint, so it shrinks or grows when SetButtons() hides
    // or shows a button.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(FNoneButton);
    layout->addWidget(FGrid);
    layout->addWidget(FColorsButton);
    setTabOrder(FNoneButton, FGrid);
    setTabOrder(FGrid, FColorsButton);

    connect(FGrid, &ColorGrid::Chosen, this, &ColorPickerPopup::Choose);
    connect(FGrid, &ColorGrid::LeftAtTop, this, [this] {
        // With the button hidden there is nowhere to go, and the keyboard stays in the grid.
        if (FNoneButton->isVisible())
            FNoneButton->setFocus(Qt::TabFocusReason);
    });
    connect(FGrid, &ColorGrid::LeftAtBottom, this, [this] {
        if (FColorsButton->isVisible())
            FColorsButton->setFocus(Qt::TabFocusReason);
    });
    connect(FNoneButton, &QToolButton::clicked, this, [this] { Choose(clNone); });
    connect(FColorsButton, &QToolButton::clicked, this, [this] {
        hide();
        emit MoreColorsRequested();
    });
}

QToolButton* ColorPickerPopup::MakeButton(const QString& caption, const QIcon& icon)
{
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->installEventFilter(this);
    return button;
}

void ColorPickerPopup::SetButtons(bool noneButton, bool colorsButton)
{
    FNoneButton->setVisible(noneButton);
    FColorsButton->setVisible(colorsButton);
}

void ColorPickerPopup::Open(TColor selected)
{
    FGrid->SetSelectedColor(selected);
    // Undoes what a press on the owner may have set in mousePressEvent(), which would otherwise
    // last into this opening. The size must be settled before Place(), which reads width() and
    // height().
    setAttribute(Qt::WA_NoMouseReplay, false);
    adjustSize();
    Place();
    show();
    FGrid->setFocus(Qt::PopupFocusReason);
}

void ColorPickerPopup::Place()
{
    const QRect owner(FOwner->mapToGlobal(QPoint(0, 0)), FOwner->size());
    QPoint place(owner.left(), owner.bottom() + 1);
    if (const QScreen* screen = FOwner->screen()) {
        const QRect room = screen->availableGeometry();
        // Goes above the owner only if it does not fit below and does fit above. With screen rows
        // 0 to 1079, an owner at 980 that is 24 high and a drop-down 150 high, place.y() is 1004;
        // 1004 + 150 exceeds 1080 and 980 - 150 = 830 is on the screen, so it opens at 830.
        if (place.y() + height() > room.bottom() + 1 && owner.top() - height() >= room.top())
            place.setY(owner.top() - height());
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires; a drop-down wider than the screen starts at its left edge.
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    }
    move(place);
}

void ColorPickerPopup::Choose(TColor color)
{
    hide();
    emit Chosen(color);
}

void ColorPickerPopup::mousePressEvent(QMouseEvent* event)
{
    // A popup sees every press while it is open. One outside it closes it;
    // one on the owner must not reach the owner, which would open it again.
    if (!rect().contains(event->position().toPoint())) {
        const QPoint onOwner = FOwner->mapFromGlobal(event->globalPosition().toPoint());
        // Qt would otherwise replay the closing press to the widget under it; the attribute is set
        // only for a press on the owner.
        if (FOwner->rect().contains(onOwner))
            setAttribute(Qt::WA_NoMouseReplay);
        hide();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ColorPickerPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F4
        || ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (event->modifiers() & Qt::AltModifier))) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ColorPickerPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The buttons join the grid's arrow-key movement, and Enter presses them.
    if (event->type() == QEvent::KeyPress && (watched == FNoneButton || watched == FColorsButton)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = static_cast<QToolButton*>(watched);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            button->click();
            return true;
        }
        if ((watched == FNoneButton && key->key() == Qt::Key_Down)
            || (watched == FColorsButton && key->key() == Qt::Key_Up)) {
            FGrid->setFocus(Qt::TabFocusReason);
            return true;
        }
        // What is left is Up on the upper button and Down on the lower one; they are swallowed so
        // that the button does not move the focus itself.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ColorPickerPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit Closed();
}

void ColorPickerPopup::paintEvent(QPaintEvent*)
{
    // The frame of a menu, so the drop-down looks like the style's others.
    QPainter painter(this);
    // The menu frame primitive draws over this background, so the fill comes first.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}
