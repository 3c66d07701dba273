/*
 * A fixed-size widget that shows a palette as rows of swatches and emits Chosen when one is picked
 * by mouse or keyboard. A cell's number is its index in the palette, counted row by row, and
 * painting, hit testing, tool tips and accessibility events share it. Three numbers hold the
 * state, each -1 for none: the selected colour's cell, the current cell the keys start from, and
 * the cell under the pointer. The pointer moves the current cell along with it, and a key press
 * clears the hover, so one highlight serves both.
 */
#include "platform/forms/pickers/ColorGrid.h"

#include "platform/forms/pickers/ColorGridAccessible.h"
#include "platform/forms/pickers/ColorSwatch.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr int CellSize = 18;
constexpr int Gap = 3;
constexpr int Margin = 4;

}

const std::array<TColor, ColorGrid::CellCount>& ColorGrid::Palette()
{
    // Darker shades above, paler below, greys in the last column; the
    // sixteen basic colours are all here.
    static const std::array<TColor, CellCount> palette{
        RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
        RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
        RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
        RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
        RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(150, 150, 150), RGB(255, 0, 255),
        RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
        RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
        RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
    };
    return palette;
}

ColorGrid::ColorGrid(QWidget* parent) : QWidget(parent)
{
    // Qt keeps a factory once however often it is installed.
    QAccessible::installFactory(ColorGridAccessible);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is down, and the hover would not follow
    // a free pointer.
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

QSize ColorGrid::sizeHint() const
{
    // Must agree with CellRect: a margin at both ends, and one gap fewer than there are cells.
    return {2 * Margin + Columns * CellSize + (Columns - 1) * Gap, 2 * Margin + Rows * CellSize + (Rows - 1) * Gap};
}

void ColorGrid::SetSelectedColor(TColor color)
{
    const auto& palette = Palette();
    const auto found = std::find(palette.begin(), palette.end(), color);
    FSelected = found == palette.end() ? -1 : static_cast<int>(found - palette.begin());
    // A colour outside the grid leaves no cell current until a key or the
    // pointer makes one.
    FCurrent = FSelected;
    // Hover takes precedence in painting, so an old one would hide the new current cell.
    FHover = -1;
    update();
    SayCurrentCell();
}

void ColorGrid::SetCurrentCell(int cell)
{
    // The clamp keeps FCurrent a valid palette index; only SetSelectedColor can set it back to -1.
    FCurrent = std::clamp(cell, 0, CellCount - 1);
    update();
    SayCurrentCell();
}

void ColorGrid::SayCurrentCell()
{
    // Without the focus nothing is announced; focusInEvent calls this again when the focus
    // arrives.
    if (!hasFocus() || FCurrent < 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(FCurrent);
    QAccessible::updateAccessibility(&event);
}

QRect ColorGrid::CellRect(int cell) const
{
    const int column = cell % Columns;
    const int row = cell / Columns;
    // Cells repeat every 21 pixels: column 0 covers x 4 to 21, and column 1 starts at 25.
    return {Margin + column * (CellSize + Gap), Margin + row * (CellSize + Gap), CellSize, CellSize};
}

int ColorGrid::CellAt(const QPoint& position) const
{
    // A point in a gap belongs to the nearer cell, so the pointer never
    // falls between cells.
    const int column = (position.x() - Margin + Gap / 2) / (CellSize + Gap);
    // With a gap at 22 to 24, position 23 gives 20 / 21 = 0 and 24 gives 21 / 21 = 1.
    const int row = (position.y() - Margin + Gap / 2) / (CellSize + Gap);
    // Division truncates towards zero, so a point just left of or above the widget would otherwise
    // count as column or row 0.
    if (position.x() < 0 || position.y() < 0 || position.x() >= width() || position.y() >= height())
        return -1;
    // The far end of the right or bottom margin already works out as one column or row too many.
    if (column < 0 || column >= Columns || row < 0 || row >= Rows)
        return -1;
    return row * Columns + column;
}

void ColorGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto& palette = Palette();
    // The pointer's cell wins; the keyboard's cell is marked only while the grid has the focus.
    const int marked = FHover >= 0 ? FHover : (hasFocus() ? FCurrent : -1);
    for (int cell = 0; cell < CellCount; ++cell) {
        const QRect rect = CellRect(cell);
        if (cell == FSelected) {
            // The selected colour sits in a sunken frame of the text colour.
            painter.setPen(QPen(this->palette().color(QPalette::WindowText), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect.adjusted(-2, -2, 1, 1));
        }
        if (cell == marked) {
            painter.setPen(QPen(this->palette().color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(rect).adjusted(-1.5, -1.5, 1.5, 1.5));
        }
        PaintSwatch(painter, rect, palette[cell], this->palette(), isEnabled());
    }
}

void ColorGrid::mouseMoveEvent(QMouseEvent* event)
{
    const int cell = CellAt(event->position().toPoint());
    if (cell != FHover) {
        FHover = cell;
        // Leaving the cells keeps the last one current, so the arrow keys go on from there.
        if (cell >= 0)
            FCurrent = cell;
        update();
    }
}

void ColorGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The cell under the release decides, so dragging off the grid before letting go chooses
    // nothing.
    const int cell = CellAt(event->position().toPoint());
    if (cell >= 0)
        emit Chosen(Palette()[cell]);
}

void ColorGrid::leaveEvent(QEvent*)
{
    FHover = -1;
    update();
}

void ColorGrid::keyPressEvent(QKeyEvent* event)
{
    FHover = -1;
    // Without a current cell the first key that moves makes one (End the
    // last, any other the first), and there is nothing to choose.
    if (FCurrent < 0) {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
            SetCurrentCell(0);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return;
        // End goes on to the switch below, which needs no current cell for it; unrelated keys
        // reach the base class there.
        default:
            break;
        }
    }
    const int column = FCurrent % Columns;
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right wrap within their row: from column 0, adding Columns - 1 lands on the
        // row's last cell.
        SetCurrentCell(column == 0 ? FCurrent + Columns - 1 : FCurrent - 1);
        return;
    case Qt::Key_Right:
        SetCurrentCell(column == Columns - 1 ? FCurrent - Columns + 1 : FCurrent + 1);
        return;
    case Qt::Key_Up:
        // Up in the top row leaves the current cell alone and signals instead, as Down does in the
        // bottom row.
        if (FCurrent < Columns)
            emit LeftAtTop();
        else
            SetCurrentCell(FCurrent - Columns);
        return;
    case Qt::Key_Down:
        if (FCurrent >= CellCount - Columns)
            emit LeftAtBottom();
        else
            SetCurrentCell(FCurrent + Columns);
        return;
    case Qt::Key_Home:
        SetCurrentCell(0);
        return;
    case Qt::Key_End:
        SetCurrentCell(CellCount - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // FCurrent is a valid index here, since the block above returns for these keys when no
        // cell is current.
        emit Chosen(Palette()[FCurrent]);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ColorGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The current cell's mark depends on the focus, so gaining or losing it needs a repaint.
    update();
    SayCurrentCell();
}

void ColorGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool ColorGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int cell = CellAt(help->pos());
        // The cell's rectangle makes Qt hide the tip once the pointer leaves that cell.
        if (cell >= 0)
            QToolTip::showText(help->globalPos(), ColorPickerText(Palette()[cell]), this, CellRect(cell));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
