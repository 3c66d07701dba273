#pragma once
// Runs of pixels of a QImage in any storage format the platform uses, read
// and written one row at a time: the format is decided once per run, never
// per pixel. Colours in a run are QRgb values 0xffRRGGBB.
#include <QImage>

#include <optional>

// Colours of the pixels x .. x + count - 1 of row y; opaque, except that a
// Format_ARGB32 image keeps its alpha (0 marks a masked-out pixel).
void ReadRun(const QImage& image, int x, int y, int count, QRgb* out);

// Writes colours to the pixels x .. x + count - 1 of row y, opaque. Colours
// of alpha 0 (masked out) are left out, and so, with a key, are those whose
// colour equals the key (alpha ignored).
// Indexed images get the nearest colour of their colour table.
void WriteRun(QImage& image, int x, int y, int count, const QRgb* colours, std::optional<QRgb> key = {});

// Whether CopyPixels takes this pair of formats: a 24-bit or 32-bit source
// onto a 32-bit target.
bool CopiesDirectly(QImage::Format source, QImage::Format target);

// Copies the size.width() x size.height() pixels from `from` in source onto
// `to` in target, as ReadRun of each source row and WriteRun of it onto the
// target row would, without a colour run in between: masked-out (alpha 0)
// pixels, and with a key those of the key colour, leave the target as it is.
// Only for formats that CopiesDirectly takes; both blocks lie inside. A
// source that shares its pixels with the target (a shallow copy) gives the
// pixels from before the copy.
void CopyPixels(const QImage& source, QPoint from, QImage& target, QPoint to, QSize size, std::optional<QRgb> key);

// Gives the pixels x .. x + count - 1 of row y one colour.
void FillRun(QImage& image, int x, int y, int count, QRgb colour);
// The same for rows top .. top + rows - 1, which must lie in the image.
void FillRuns(QImage& image, int x, int top, int count, int rows, QRgb colour);

// Index of the colour-table entry nearest to colour (squared RGB distance;
// the first of equals); 0 for an empty table.
int NearestIndex(const QList<QRgb>& table, QRgb colour);

#include "platform/graphics/TColor.h"

// The QRgb of a colour; system colours resolved.
inline QRgb ToQRgb(TColor color)
{
    const TColor c = ColorToRGB(color);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The colour of a pixel; its alpha is left out.
inline TColor FromQRgb(QRgb pixel)
{
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
