/*
 * Turns opaque composed pixels into premultiplied ARGB one row at a time: key pixels become zero,
 * and the others get an alpha from coverage and opacity that also caps their colour channels.
 */
#include "platform/forms/x11/WindowAlpha.h"

#include <algorithm>

namespace {

std::uint32_t Scaled(std::uint32_t value, std::uint32_t by)
{
    // Adding 127 rounds to the nearest: 101 by 128 gives 51, where plain division would give 50.
    return (value * by + 127) / 255;
}

}

void PutWithAlpha(const QImage& composed, const QRect& area, std::optional<QRgb> key, std::uint8_t opacity,
                  const QImage& edge, QImage& out)
{
    const QRect r = area.intersected(composed.rect());
    const bool hasEdge = !edge.isNull() && edge.size() == composed.size();
    const QRgb keyPixel = key ? (*key & 0xFFFFFFu) : 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(composed.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        const std::uint8_t* cover = hasEdge ? edge.constScanLine(y) : nullptr;
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb pixel = in[x] & 0xFFFFFFu;
            if (key && pixel == keyPixel) {
                to[x] = 0;
                continue;
            }
            const std::uint32_t alpha = Scaled(cover ? cover[x] : 255u, opacity);
            const auto channel = [&](int shift) {
                // A premultiplied channel may not exceed its alpha: with coverage 100 and opacity
                // 128 alpha is 50, so a channel of 200 scales to 100 and is cut to 50.
                return std::min<std::uint32_t>(Scaled((pixel >> shift) & 0xFFu, opacity), alpha) << shift;
            };
            to[x] = (alpha << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}
