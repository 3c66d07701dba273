#pragma once
// The colour picker's drop-down: a popup window (so it also works over a
// modal dialog) with the optional no-colour button, the grid of colours and
// the optional more-colours button. It closes itself on a choice, on Escape
// and on a click outside it.
#include "platform/graphics/TColor.h"

#include <QWidget>

class ColorGrid;
class QToolButton;

class ColorPickerPopup final : public QWidget {
    Q_OBJECT

public:
    // `owner` is the picker that opens it: a click on the owner closes the
    // drop-down without opening it again.
    explicit ColorPickerPopup(QWidget* owner);

    void SetButtons(bool noneButton, bool colorsButton);
    // Shows the drop-down under the owner (above it where the screen ends),
    // with `selected` marked and the keyboard in the grid.
    void Open(TColor selected);

    ColorGrid* Grid() const { return FGrid; }
    QToolButton* NoneButton() const { return FNoneButton; }
    QToolButton* ColorsButton() const { return FColorsButton; }

signals:
    void Chosen(TColor color);
    void MoreColorsRequested();
    void Closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* MakeButton(const QString& caption, const QIcon& icon);
    void Choose(TColor color);
    void Place();

    QWidget* FOwner;
    ColorGrid* FGrid;
    QToolButton* FNoneButton;
    QToolButton* FColorsButton;
};
