/*
 * Puts a caption and an optional picture on a Qt tool button. The setters keep their values in the
 * control whether or not the widget exists, and touch the button only once it is made; ShowState
 * puts the stored colour, caption and glyph on it together. The transparent colour is cut out
 * once, when the glyph is set, so showing it again needs no further work on the pixels.
 */
#include "platform/forms/stdctrls/TSpeedButton.h"

#include "platform/forms/core/TApplication.h"
#include "platform/forms/core/WidgetText.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

// The glyph with its transparent colour cut out.
QImage GlyphImage(const TBitmap& glyph)
{
    // The copy needs an alpha channel, or the pixels cleared below could not become transparent.
    QImage image = glyph.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = ToQRgb(glyph.TransparentColor());
    // The masks leave alpha out of the comparison, so a pixel matches by its red, green and blue
    // alone; writing 0 makes it fully transparent.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF))
                image.setPixel(x, y, 0);
    return image;
}

}

TSpeedButton::TSpeedButton(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 23, 22);
}

QWidget* TSpeedButton::MakeWidget()
{
    auto* button = new QToolButton;
    // Tab reaches it and Space presses it; a click gives it no focus, as the
    // platform's speed buttons take none.
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QToolButton::clicked, button, Guarded([this] { Click(); }));
    return button;
}

void TSpeedButton::ShowState()
{
    ApplyTextColor(Button(), Font().Color());
    Button().setText(FCaption);
    ShowGlyph();
}

QToolButton& TSpeedButton::Button() const
{
    return *static_cast<QToolButton*>(Widget());
}

void TSpeedButton::SetCaption(const QString& caption)
{
    FCaption = caption;
    if (WidgetMade())
        Button().setText(caption);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph)
{
    // An empty bitmap becomes a null image, which ShowGlyph takes as the sign to go back to text
    // only.
    FGlyph = glyph.Empty() ? QImage() : GlyphImage(glyph);
    if (WidgetMade())
        ShowGlyph();
}

void TSpeedButton::ShowGlyph()
{
    QToolButton& button = Button();
    if (FGlyph.isNull()) {
        button.setIcon(QIcon());
        button.setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    button.setIcon(QIcon(QPixmap::fromImage(FGlyph)));
    button.setIconSize(FGlyph.size());
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TSpeedButton::FontChanged()
{
    TWinControl::FontChanged();
    if (WidgetMade())
        ApplyTextColor(Button(), Font().Color());
}
