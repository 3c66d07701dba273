#include "platform/forms/TGroupBox.h"

#include "platform/forms/HostWidget.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

class TGroupBoxWidget final : public THostWidget<QGroupBox> {
public:
    using THostWidget<QGroupBox>::THostWidget;

    // The style's frame and caption, drawn where the box's composition wants
    // them instead of on the widget.
    void PaintFrame(QPainter& painter) const
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        // A painter on a picture starts with the application's font.
        painter.setFont(font());
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    }
};

TGroupBox::TGroupBox(TObject* owner) : TWinControl(owner, new TGroupBoxWidget(*this))
{
    SetBounds(0, 0, 185, 105);
}

TGroupBoxWidget& TGroupBox::Box() const
{
    return *static_cast<TGroupBoxWidget*>(Widget());
}

QString TGroupBox::Caption() const
{
    return Box().title();
}

void TGroupBox::SetCaption(const QString& caption)
{
    Box().setTitle(caption);
    Invalidate();
}

void TGroupBox::PaintLook(QImage& surface, const QRect& area)
{
    TWinControl::PaintLook(surface, area);
    QPainter painter(&surface);
    painter.setClipRect(area);
    Box().PaintFrame(painter);
}
