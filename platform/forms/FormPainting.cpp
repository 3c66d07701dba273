// How a form's changes reach the screen (through its TScreenWriter), and its shape.
#include "platform/forms/NativeWindow.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/WindowAlpha.h"
#include "platform/graphics/PixelRows.h"

#include <QCoreApplication>
#include <QPaintEvent>

void TForm::InvalidateRect(const TRect& rect)
{
    const QRect area = QRect(rect.Left, rect.Top, rect.Width(), rect.Height()).intersected(QWidget::rect());
    if (area.isEmpty())
        return;
    // A back buffer of another size is composed anew as a whole anyway.
    Composition().Invalidate(area);
    if (!FScreen.Mark(area))
        return;
    // A clock tick changes a few small squares: they go to the screen when
    // the handler returns, without a round through Qt's repaint of widgets.
    if (!Application || !Application->PaintAfterHandler(this))
        PaintLater();
}

QEvent::Type TForm::PaintChangesEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TForm::PaintLater()
{
    QCoreApplication::postEvent(this, new QEvent(PaintChangesEvent()));
}

void TForm::PaintChanges()
{
    if (!FScreen.Pending())
        return;
    // Taken first: what a control marks as it paints is written next time.
    const QRegion changed = FScreen.Take();
    // Windowed controls inside the form paint through Qt's own repaint.
    const bool direct = WinControls().empty() && isVisible();
    if (direct)
        Compose();
    if (!direct || !FScreen.Write(ScreenPixels(changed), changed))
        update(changed);
}

const QImage& TForm::ScreenPixels(const QRegion& changed)
{
    const QImage& composed = Composition().Surface();
    if (!FWindow.PerPixelAlpha())
        return composed;
    QRegion area = changed;
    if (FAlphaPixels.size() != composed.size()) {
        FAlphaPixels = QImage(composed.size(), QImage::Format_ARGB32_Premultiplied);
        area = QRegion(composed.rect());
    }
    const std::optional<TColor> key = WindowColorKey();
    const std::uint8_t opacity = FAlphaBlend ? FAlphaBlendValue : 255;
    for (const QRect& r : area)
        PutWithAlpha(composed, r, key ? std::optional<QRgb>(ToQRgb(*key)) : std::nullopt, opacity, FEdgeAlpha,
                     FAlphaPixels);
    return FAlphaPixels;
}

void TForm::UpdateNow()
{
    // A hidden form shows nothing: what was marked is composed when it is
    // shown or its picture is read. The start-up changes the hidden clock's
    // pictures several times before the clock is first shown.
    if (isVisible())
        Compose();
}

QImage* TForm::Surface()
{
    if (Composition().Size() != size())
        Compose();
    return &Composition().Surface();
}

std::optional<TColor> TForm::WindowColorKey() const
{
    if (FTransparentColor)
        return ColorToRGB(FTransparentColorValue);
    return std::nullopt;
}

bool TForm::FormActive() const
{
    return isActiveWindow() && testAttribute(Qt::WA_WState_Created);
}

void TForm::SendPaletteMessage()
{
    // Every pixel is true colour here: realising a palette is repainting.
    InvalidateRect(Rect(0, 0, width(), height()));
    UpdateNow();
}

void TForm::PostPaletteMessage()
{
    InvalidateRect(Rect(0, 0, width(), height()));
}

const QImage& TForm::ComposedImage()
{
    Compose();
    return Composition().Surface();
}

QRegion TForm::WindowShape()
{
    Compose();
    return FWindow.Shape();
}

void TForm::PaintLayers(QImage& surface, const TRect& clip)
{
    TComposition::PaintControls(Controls(), surface, clip);
}

void TForm::Compose()
{
    Composition().SetSize(size());
    const QRegion composed = Composition().Compose();
    if (!composed.isEmpty() || FShapeCheckNeeded) {
        FShapeCheckNeeded = false;
        FWindow.UpdateShape(Composition().Surface(), composed, WindowColorKey());
    }
}

void TForm::paintEvent(QPaintEvent* event)
{
    Compose();
    TComposition::DrawOn(*this, ScreenPixels(event->region()), event->region());
}
