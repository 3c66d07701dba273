#pragma once
// The keyboard's way into a picture of square cells that a graphic control
// shows under it, such as a pixel editor: it lies over that control and lets
// every mouse event through to it, takes the focus by Tab, moves its cell
// with the arrow keys and presses it with Space. While it has the focus it
// outlines its cell; that outline is all it ever paints.
#include "platform/forms/core/TWinControl.h"

#include <functional>

class TCellCursor final : public TWinControl {
public:
    explicit TCellCursor(TObject* owner = nullptr);

    // Columns x Rows cells of CellSize pixels from the control's top-left.
    void SetGrid(int columns, int rows, int cellSize);
    int Column() const { return FColumn; }
    int Row() const { return FRow; }
    // Moves the cell, kept within the grid.
    void SetCell(int column, int row);

    // Space pressed on the cell, run inside the application's guard.
    std::function<void(TObject* Sender, int Column, int Row)> OnCellPress;
    // What a screen reader is told of a cell; asked again at every move and
    // press, and by CellChanged when the picture under it changed otherwise.
    std::function<QString(int Column, int Row)> CellText;
    void CellChanged();

    // For the widget.
    void KeyPressed(int key);
    void PaintMark(QWidget& widget) const;

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;

private:
    int FColumns = 1;
    int FRows = 1;
    int FCellSize = 10;
    int FColumn = 0;
    int FRow = 0;
};
