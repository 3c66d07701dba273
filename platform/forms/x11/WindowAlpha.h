#pragma once
// The pixels of a window with per-pixel alpha, made from its composed
// opaque pixels.
#include <QImage>
#include <QRect>

#include <cstdint>
#include <optional>

// Writes `area` of `out` (Format_ARGB32_Premultiplied, the size of
// `composed`, a Format_RGB32 picture): the pixels of the key colour
// transparent, the others at `opacity` times their coverage in `edge`
// (Format_Grayscale8 of the same size; a null image covers every pixel).
// The colours of the outline's pixels are taken as premultiplied by their
// coverage already, as artwork darkened towards its edge is.
void PutWithAlpha(const QImage& composed, const QRect& area, std::optional<QRgb> key, std::uint8_t opacity,
                  const QImage& edge, QImage& out);
