#pragma once
// The form of the window-system tests: a white disc on the key green, so the
// window is cut to the disc, and translucent.
#include "platform/forms/core/TForm.h"

#include <QPainter>

class TDiscForm : public TForm {
public:
    explicit TDiscForm(const QString& caption)
    {
        SetBorderStyle(bsNone);
        SetCaption(caption);
        SetClientSize(100, 80);
        SetColor(clGreen);
        SetTransparentColor(true);
        SetTransparentColorValue(clGreen);
        SetAlphaBlend(true);
    }

protected:
    void PaintLayers(QImage& surface, const TRect&) override
    {
        QPainter painter(&surface);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(10, 0, 80, 80));
    }
};
