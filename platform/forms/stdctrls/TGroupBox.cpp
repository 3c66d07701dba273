#include "platform/forms/stdctrls/TGroupBox.h"

#include "platform/forms/core/HostWidget.h"
#include "platform/graphics/PixelRows.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>

class TGroupBoxWidget final : public THostWidget<QGroupBox> {
public:
    using THostWidget<QGroupBox>::THostWidget;
};

namespace {

// An etched line: dark, with a light one below or to the right of it.
void EtchedRect(QPainter& painter, const QRect& rect)
{
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect.adjusted(0, 0, -2, -2));
    painter.setPen(Qt::white);
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

}

TGroupBox::TGroupBox(TObject* owner) : TWinControl(owner)
{
    SetBounds(0, 0, 185, 105);
}

QWidget* TGroupBox::MakeWidget()
{
    return new TGroupBoxWidget(*this);
}

void TGroupBox::ShowState()
{
    Box().setTitle(FCaption);
}

TGroupBoxWidget& TGroupBox::Box() const
{
    return *static_cast<TGroupBoxWidget*>(Widget());
}

void TGroupBox::SetCaption(const QString& caption)
{
    FCaption = caption;
    if (WidgetMade())
        Box().setTitle(caption);
    Invalidate();
}

void TGroupBox::PaintLook(QImage& surface, const QRect& area)
{
    // As the original platform draws a group box: an etched frame whose top
    // line runs through the middle of the caption, and the caption in a gap
    // of that line, 8 pixels from the left, on the box's colour. A windowed
    // control put over the top line (a radio button) hides the line there.
    TWinControl::PaintLook(surface, area);
    QPainter painter(&surface);
    painter.setClipRect(area);
    const QGroupBox& box = Box();
    const QFontMetrics metrics(box.font());
    const int textHeight = metrics.height();
    EtchedRect(painter, QRect(0, textHeight / 2, box.width(), box.height() - textHeight / 2));
    const QString& caption = FCaption;
    if (caption.isEmpty())
        return;
    const QRect captionRect(8, 0, metrics.horizontalAdvance(caption), textHeight);
    painter.fillRect(captionRect, QColor::fromRgb(ToQRgb(Color())));
    painter.setFont(box.font());
    painter.setPen(box.palette().color(Enabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}
