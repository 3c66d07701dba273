#pragma once
// The grid of standard colours in the colour picker's drop-down: 8 columns
// of 5 rows, every basic colour of the platform among them. The mouse and
// the arrow keys move the current cell; a click, Enter or Space chooses it.
#include "platform/graphics/TColor.h"

#include <QWidget>

#include <array>

class ColorGrid final : public QWidget {
    Q_OBJECT

public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 5;
    static constexpr int CellCount = Columns * Rows;
    static const std::array<TColor, CellCount>& Palette();

    explicit ColorGrid(QWidget* parent = nullptr);

    // The selected colour is framed and becomes the current cell; a colour
    // outside the grid frames no cell and leaves none current (-1).
    void SetSelectedColor(TColor color);
    int SelectedCell() const { return FSelected; }
    int CurrentCell() const { return FCurrent; }
    // Moves the current cell, and tells a screen reader of it while the
    // grid has the keyboard.
    void SetCurrentCell(int cell);
    // The cell's square, in the grid's coordinates.
    QRect CellRect(int cell) const;
    int CellAt(const QPoint& position) const;

    QSize sizeHint() const override;

signals:
    void Chosen(TColor color);
    // An arrow key pressed past the first or the last row.
    void LeftAtTop();
    void LeftAtBottom();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The current cell is focused, for a screen reader.
    void SayCurrentCell();

    int FSelected = -1;
    int FCurrent = 0;
    int FHover = -1;
};
