/*
 * Wraps a QToolButton, which itself holds the caption and the icon, so neither is stored a second
 * time here. A user's click arrives through the guarded clicked signal and ends in Click. Setting
 * a glyph also switches the button between text alone and text under a picture.
 */
#include "platform/forms/TSpeedButton.h"

#include "platform/forms/TApplication.h"
#include "platform/forms/WidgetText.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/TBitmap.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace {

// The glyph with its transparent colour cut out.
QPixmap GlyphPixmap(const TBitmap& glyph)
{
    // The format needs an alpha channel, so that writing 0 below makes a pixel fully transparent.
    QImage image = glyph.Image().convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = ToQRgb(glyph.TransparentColor());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF))
                image.setPixel(x, y, 0);
    return QPixmap::fromImage(image);
}

}

TSpeedButton::TSpeedButton(TObject* owner) : TWinControl(owner, new QToolButton)
{
    QToolButton& button = Button();
    button.setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click leaves the keyboard focus where it was.
    button.setFocusPolicy(Qt::NoFocus);
    ApplyFont(button, Font());
    QObject::connect(&button, &QToolButton::clicked, &button, Guarded([this] { Click(); }));
    SetBounds(0, 0, 23, 22);
}

QToolButton& TSpeedButton::Button() const
{
    return *static_cast<QToolButton*>(Widget());
}

QString TSpeedButton::Caption() const
{
    return Button().text();
}

void TSpeedButton::SetCaption(const QString& caption)
{
    Button().setText(caption);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph)
{
    QToolButton& button = Button();
    if (glyph.Empty()) {
        button.setIcon(QIcon());
        button.setToolButtonStyle(Qt::ToolButtonTextOnly);
        return;
    }
    button.setIcon(QIcon(GlyphPixmap(glyph)));
    // Without this, a glyph larger than the style's default icon size would be drawn shrunk.
    button.setIconSize(QSize(glyph.Width(), glyph.Height()));
    button.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

void TSpeedButton::FontChanged()
{
    TWinControl::FontChanged();
    ApplyTextColor(Button(), Font().Color());
}
