/*
 * Keeps one current cell of a grid and lets the keyboard move and press it through a widget that
 * paints only an outline. Key events go from the widget to KeyPressed inside the guard, and from
 * there to SetCell or OnCellPress. SetCell is where the position is kept within the grid, and it
 * also renews the accessible description and the outline.
 */
#include "platform/forms/stdctrls/TCellCursor.h"

#include "platform/forms/core/TApplication.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

class TCellCursorWidget final : public QWidget {
public:
    explicit TCellCursorWidget(TCellCursor& cursor) : FCursor(cursor)
    {
        // The picture under it takes the mouse as before; only the keyboard
        // reaches the cursor, so only Tab gives it the focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (hasFocus())
            FCursor.PaintMark(*this);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Space:
            // Arrow keys on the number pad carry the keypad flag, so that one is let through. With
            // Shift, Ctrl or Alt held the key goes to QWidget instead.
            if (event->modifiers() & ~Qt::KeypadModifier)
                break;
            CallGuarded([this, key = event->key()] { FCursor.KeyPressed(key); });
            event->accept();
            return;
        default:
            break;
        }
        QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    // Only a reference is held, so the cursor must outlive its widget.
    TCellCursor& FCursor;
};

}

TCellCursor::TCellCursor(TObject* owner) : TWinControl(owner)
{
    SetAccessibleRole(QAccessible::Canvas);
}

QWidget* TCellCursor::MakeWidget()
{
    return new TCellCursorWidget(*this);
}

void TCellCursor::ShowState()
{
    CellChanged();
}

void TCellCursor::SetGrid(int columns, int rows, int cellSize)
{
    // At least one column and row keep the upper bounds in SetCell from falling below 0, which
    // std::clamp does not allow.
    FColumns = std::max(columns, 1);
    FRows = std::max(rows, 1);
    FCellSize = std::max(cellSize, 1);
    // Clamps the old cell to the new grid: column 9 becomes 3 when only 4 columns are left.
    SetCell(FColumn, FRow);
}

void TCellCursor::SetCell(int column, int row)
{
    FColumn = std::clamp(column, 0, FColumns - 1);
    FRow = std::clamp(row, 0, FRows - 1);
    CellChanged();
    if (WidgetMade())
        Widget()->update();
}

void TCellCursor::CellChanged()
{
    if (WidgetMade() && CellText)
        Widget()->setAccessibleDescription(CellText(FColumn, FRow));
}

void TCellCursor::KeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Left:
        SetCell(FColumn - 1, FRow);
        break;
    case Qt::Key_Right:
        SetCell(FColumn + 1, FRow);
        break;
    case Qt::Key_Up:
        SetCell(FColumn, FRow - 1);
        break;
    case Qt::Key_Down:
        SetCell(FColumn, FRow + 1);
        break;
    case Qt::Key_Space:
        if (OnCellPress)
            OnCellPress(this, FColumn, FRow);
        // The press may have changed what the cell holds, so its text is asked for again.
        CellChanged();
        break;
    default:
        break;
    }
}

void TCellCursor::PaintMark(QWidget& widget) const
{
    // Black outside and white inside the cell's edge: one of the two stands
    // out from any colour the cell holds.
    QPainter painter(&widget);
    const QRect cell(FColumn * FCellSize, FRow * FCellSize, FCellSize, FCellSize);
    painter.setPen(Qt::black);
    // An outline reaches one pixel past the rectangle's width, hence the -1: for a 10 pixel cell
    // black covers pixels 0 to 9 and white 1 to 8.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(cell.adjusted(1, 1, -2, -2));
}
