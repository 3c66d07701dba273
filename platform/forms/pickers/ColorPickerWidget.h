#pragma once
// A drop-down colour picker: closed, it looks like a combo box showing a
// swatch of the selected colour and, where there is room, the colour as
// "$00BBGGRR"; open, it offers a grid of colours and, by its options, a
// no-colour button and a button that opens the colour dialog.
//
// A colour set by the program shows at once and emits nothing; a user's
// choice that changes the colour emits ColorChosen once.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TSet.h"

#include <QColorDialog>
#include <QPointer>
#include <QWidget>

class ColorPickerPopup;
class QStyleOptionComboBox;

enum TColorPickerOption { coNoneButton, coColorsButton };
using TColorPickerOptions = TSet<TColorPickerOption>;

class ColorPickerWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ColorPickerWidget(QWidget* parent = nullptr);

    TColor SelectedColor() const { return FSelectedColor; }
    // Shows `color` at once; emits nothing.
    void SetSelectedColor(TColor color);

    TColorPickerOptions Options() const { return FOptions; }
    void SetOptions(TColorPickerOptions options);

    // Opens and closes the drop-down as a click on the picker does.
    void ShowDropDown();
    void HideDropDown();
    bool DroppedDown() const;
    // The drop-down's window, made at the first opening; null before.
    ColorPickerPopup* DropDown() const { return FPopup; }
    // The colour dialog while it is open, else null.
    QColorDialog* ColorDialog() const { return FColorDialog; }

    // A colour as a screen reader says it: "красный 255, зелёный 0, синий 0".
    static QString SpokenColor(TColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose `color`, which differs from the colour selected before.
    void ColorChosen(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void InitStyleOption(QStyleOptionComboBox& option) const;
    // The selected colour in the accessible description.
    void SayColor();
    void ChooseByUser(TColor color);
    void OpenColorDialog();

    TColor FSelectedColor = clWhite;
    TColorPickerOptions FOptions;
    ColorPickerPopup* FPopup = nullptr;
    QPointer<QColorDialog> FColorDialog;
};
