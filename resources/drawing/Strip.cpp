#include "resources/drawing/Strip.h"

#include "resources/Art.h"

#include <QPainter>

QImage AssembleStrip(int cellWidth, int cellHeight, int rows, int count, const std::function<QImage(int)>& paint)
{
    QImage strip(cellWidth * ArtStripColumns, cellHeight * rows, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < count; ++i)
        painter.drawImage((i % ArtStripColumns) * cellWidth, (i / ArtStripColumns) * cellHeight, paint(i));
    return strip;
}

QImage MakeMask(int width, int height, const std::function<bool(int x, int y)>& transparent)
{
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Clears the padding bits after the last pixel of each row too, which the
    // PNG file stores: left as they are, they would differ from run to run.
    mask.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.setPixel(x, y, transparent(x, y) ? 1 : 0);
    return mask;
}
