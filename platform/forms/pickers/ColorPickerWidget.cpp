#include "platform/forms/pickers/ColorPickerWidget.h"

#include "platform/forms/pickers/ColorGrid.h"
#include "platform/forms/pickers/ColorPickerPopup.h"
#include "platform/forms/pickers/ColorSwatch.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Room around the swatch inside the combo box's field, and between the
// swatch and the text.
constexpr int FieldMarginX = 1;
constexpr int FieldMarginY = 2;
constexpr int TextGap = 4;
// Beside the text the swatch is at most a little wider than high; it gives
// way to the text down to MinSwatchWidth, and to an unusually wide text
// down to SqueezedSwatchWidth.
constexpr int MaxSwatchWidth = 18;
constexpr int MinSwatchWidth = 10;
constexpr int SqueezedSwatchWidth = 6;

}

ColorPickerWidget::ColorPickerWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SayColor();
}

void ColorPickerWidget::SayColor()
{
    // A screen reader reads the description after the name that says what
    // the picker sets.
    setAccessibleDescription(SpokenColor(FSelectedColor));
}

QString ColorPickerWidget::SpokenColor(TColor color)
{
    if (color == clNone)
        return tr("нет цвета");
    return tr("красный %1, зелёный %2, синий %3").arg(GetRValue(color)).arg(GetGValue(color)).arg(GetBValue(color));
}

void ColorPickerWidget::SetSelectedColor(TColor color)
{
    if (color == FSelectedColor)
        return;
    FSelectedColor = color;
    SayColor();
    if (DroppedDown())
        FPopup->Grid()->SetSelectedColor(color);
    update();
}

void ColorPickerWidget::SetOptions(TColorPickerOptions options)
{
    FOptions = options;
    if (FPopup)
        FPopup->SetButtons(FOptions.Contains(coNoneButton), FOptions.Contains(coColorsButton));
}

void ColorPickerWidget::ShowDropDown()
{
    if (!FPopup) {
        FPopup = new ColorPickerPopup(this);
        FPopup->setFont(font());
        connect(FPopup, &ColorPickerPopup::Chosen, this, &ColorPickerWidget::ChooseByUser);
        // The dialog opens once the button's click has finished.
        connect(FPopup, &ColorPickerPopup::MoreColorsRequested, this, &ColorPickerWidget::OpenColorDialog,
                Qt::QueuedConnection);
        connect(FPopup, &ColorPickerPopup::Closed, this, qOverload<>(&QWidget::update));
        FPopup->SetButtons(FOptions.Contains(coNoneButton), FOptions.Contains(coColorsButton));
    }
    FPopup->Open(FSelectedColor);
    update();
}

void ColorPickerWidget::HideDropDown()
{
    if (FPopup)
        FPopup->hide();
}

bool ColorPickerWidget::DroppedDown() const
{
    return FPopup && FPopup->isVisible();
}

void ColorPickerWidget::ChooseByUser(TColor color)
{
    // Choosing the colour already selected changes nothing, so it is no change.
    if (color == FSelectedColor)
        return;
    FSelectedColor = color;
    SayColor();
    update();
    emit ColorChosen(color);
}

void ColorPickerWidget::OpenColorDialog()
{
    if (FColorDialog)
        return;
    // Qt's own dialog, not the desktop's: it also works without one.
    auto* dialog = new QColorDialog(this);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Выбор цвета"));
    dialog->setCurrentColor(FSelectedColor == clNone ? QColor(Qt::white) : ToQColor(FSelectedColor));
    connect(dialog, &QColorDialog::colorSelected, this,
            [this](const QColor& color) { ChooseByUser(FromQColor(color)); });
    FColorDialog = dialog;
    dialog->open();
}

QSize ColorPickerWidget::sizeHint() const
{
    QStyleOptionComboBox option;
    InitStyleOption(option);
    const QFontMetrics metrics = fontMetrics();
    const QSize field(MaxSwatchWidth + TextGap + metrics.horizontalAdvance(ColorPickerText(clWhite)) + 2 * FieldMarginX,
                      std::max(metrics.height(), 14));
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, this);
}

QSize ColorPickerWidget::minimumSizeHint() const
{
    QStyleOptionComboBox option;
    InitStyleOption(option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(MinSwatchWidth + 2 * FieldMarginX, 14), this);
}

void ColorPickerWidget::InitStyleOption(QStyleOptionComboBox& option) const
{
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    if (DroppedDown()) {
        option.state |= QStyle::State_On;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
}

void ColorPickerWidget::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    InitStyleOption(option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field = style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                            .adjusted(FieldMarginX, FieldMarginY, -FieldMarginX, -FieldMarginY);
    const QString text = ColorPickerText(FSelectedColor);
    const QFontMetrics metrics = fontMetrics();
    // Whether the text shows, and the swatch's width, come from a typical
    // text, so they stay when the colour changes; a wider text takes a few
    // pixels of the swatch.
    const int room = field.width() - TextGap;
    const int usual = std::min(MaxSwatchWidth, room - metrics.horizontalAdvance(ColorPickerText(clWhite)));
    // Where the text does not fit beside a swatch, the swatch fills the field.
    const bool withText = usual >= MinSwatchWidth;
    const int swatchWidth = std::max(SqueezedSwatchWidth, std::min(usual, room - metrics.horizontalAdvance(text)));
    const int swatchHeight = std::min(field.height(), metrics.height());
    QRect swatch(field.left(), field.top() + (field.height() - swatchHeight) / 2,
                 withText ? swatchWidth : field.width(), swatchHeight);
    PaintSwatch(painter, swatch, FSelectedColor, palette(), isEnabled());
    if (withText) {
        const QRect textRect(swatch.right() + 1 + TextGap, field.top(), field.right() - swatch.right() - TextGap,
                             field.height());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (hasFocus() && !DroppedDown()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = field.adjusted(-1, -1, 1, 1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ColorPickerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (DroppedDown())
        HideDropDown();
    else
        ShowDropDown();
}

void ColorPickerWidget::keyPressEvent(QKeyEvent* event)
{
    const bool altArrow = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)
        && (event->modifiers() & Qt::AltModifier);
    if (altArrow || event->key() == Qt::Key_F4 || event->key() == Qt::Key_Space) {
        ShowDropDown();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorPickerWidget::changeEvent(QEvent* event)
{
    // The drop-down is a window of its own and does not inherit the font.
    if (event->type() == QEvent::FontChange && FPopup)
        FPopup->setFont(font());
    QWidget::changeEvent(event);
}
