/*
 * Presents the colour grid to Qt's accessibility as a list with an item for each cell. The factory
 * function at the end wraps a ColorGrid; the wrapper makes cell items on demand, registers them
 * with QAccessible and keeps only their ids. An item stores just the grid and its index, so
 * selection, focus and place are read from the grid at each query. The wrapper removes the items
 * it registered when it is destroyed.
 */
#include "platform/forms/pickers/ColorGridAccessible.h"

#include "platform/forms/pickers/ColorGrid.h"
#include "platform/forms/pickers/ColorPickerWidget.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace {

// A cell has no widget of its own: the grid's interface makes it and
// forgets it.
class TColorCellAccessible final : public QAccessibleInterface {
public:
    TColorCellAccessible(ColorGrid* grid, int cell) : FGrid(grid), FCell(cell) { }

    bool isValid() const override { return FGrid; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FGrid.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Kinds of text other than the name stay empty. FCell indexes the palette unchecked, which
        // holds because child() makes items only for 0 to CellCount - 1.
        return t == QAccessible::Name ? ColorPickerWidget::SpokenColor(ColorGrid::Palette()[FCell]) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!FGrid)
            return {};
        const QRect cell = FGrid->CellRect(FCell);
        // Accessibility works in screen coordinates, so the corner is mapped and the size kept.
        return {FGrid->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!FGrid)
            return state;
        state.selected = FGrid->SelectedCell() == FCell;
        state.focused = FGrid->hasFocus() && FGrid->CurrentCell() == FCell;
        state.invisible = !FGrid->isVisible();
        return state;
    }

private:
    // Becomes null when the grid is destroyed, which turns isValid() false for a client still
    // holding the item.
    QPointer<ColorGrid> FGrid;
    int FCell;
};

class TColorGridAccessible final : public QAccessibleWidget {
public:
    explicit TColorGridAccessible(ColorGrid* grid) : QAccessibleWidget(grid, QAccessible::List), FGrid(grid) { }
    ~TColorGridAccessible() override
    {
        // QAccessible owns the registered items, and they have no QObject whose end would remove
        // them. An id of 0 marks a cell never asked for.
        for (QAccessible::Id id : FCellIds)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return ColorGrid::CellCount; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= ColorGrid::CellCount)
            return nullptr;
        QAccessible::Id& id = FCellIds[static_cast<std::size_t>(index)];
        // Registered once and found by id afterwards, so repeated calls give the same interface
        // for a cell.
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TColorCellAccessible(FGrid, index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Looks only at items already made: a cell without an id cannot be the one passed in.
        for (int i = 0; i < ColorGrid::CellCount; ++i)
            if (FCellIds[static_cast<std::size_t>(i)] && QAccessible::accessibleInterface(FCellIds[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        return FGrid->hasFocus() && FGrid->CurrentCell() >= 0 ? child(FGrid->CurrentCell()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int cell = FGrid->CellAt(FGrid->mapFromGlobal(QPoint(x, y)));
        return cell >= 0 ? child(cell) : nullptr;
    }

private:
    ColorGrid* FGrid;
    mutable std::array<QAccessible::Id, ColorGrid::CellCount> FCellIds{};
};

}

QAccessibleInterface* ColorGridAccessible(const QString&, QObject* object)
{
    // Null for an object of another class lets Qt go on to its other factories.
    auto* grid = qobject_cast<ColorGrid*>(object);
    return grid ? new TColorGridAccessible(grid) : nullptr;
}
