#include "OrImage/NeighbourhoodEffects.h"

#include "OrImage/EffectMath.h"
#include "platform/graphics/TBitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// The rows of a 24-bit bitmap for writing, none when it holds no pixels.
// Taken once, after the bitmap has its own pixels, so the pointers stay
// valid for the whole routine.
std::vector<std::uint8_t*> WritableRows(TBitmap& bitmap)
{
    bitmap.SetPixelFormat(pf24bit);
    if (bitmap.Empty())
        return {};
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(bitmap.Height()));
    for (int y = 0; y < bitmap.Height(); ++y)
        rows[static_cast<std::size_t>(y)] = bitmap.ScanLine(y);
    return rows;
}

void EmbossRow(std::uint8_t* row, const std::uint8_t* partnerRow, int width)
{
    // Columns 0 .. width - 4 pair with the pixel three to the right; the
    // last three columns (all of them in a narrower picture) with the pixel
    // at their own column.
    const std::ptrdiff_t shifted = std::ptrdiff_t{3} * std::max(width - 3, 0);
    const std::ptrdiff_t bytes = std::ptrdiff_t{3} * width;
    for (std::ptrdiff_t i = 0; i < shifted; ++i)
        row[i] = static_cast<std::uint8_t>((row[i] + 255 - partnerRow[i + 9]) >> 1);
    for (std::ptrdiff_t i = shifted; i < bytes; ++i)
        row[i] = static_cast<std::uint8_t>((row[i] + 255 - partnerRow[i]) >> 1);
}

// The partner on the far side of a pixel for the split blur: position + distance
// while that lies inside. Beyond it the routine was defined to take
// size - position, which stays inside for every position but 0; at 0 (a
// distance not smaller than the size) the last row or column is taken instead.
int FarPartner(int position, int distance, int size)
{
    if (position + distance < size)
        return position + distance;
    return position > 0 ? size - position : size - 1;
}

int NearPartner(int position, int distance)
{
    return position - distance >= 0 ? position - distance : position;
}

// Eight bytes, and the same widened to 16 bits so that four of them add up
// (one vector register of the baseline instruction set).
using TBytes8 = std::uint8_t __attribute__((vector_size(8)));
using TWords8 = std::uint16_t __attribute__((vector_size(16)));

TWords8 Widened(const std::uint8_t* p)
{
    TBytes8 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return __builtin_convertvector(bytes, TWords8);
}

// Bytes begin .. end - 1 of a row that is none of the rows it reads: the
// mean of the bytes offset before and after in the rows up and down,
// eight at a time.
void BlurRun(std::uint8_t* row, const std::uint8_t* up, const std::uint8_t* down, std::ptrdiff_t begin,
             std::ptrdiff_t end, std::ptrdiff_t offset)
{
    std::ptrdiff_t i = begin;
    for (; i + 8 <= end; i += 8) {
        const TWords8 sum = Widened(up + i - offset) + Widened(down + i - offset) + Widened(up + i + offset)
            + Widened(down + i + offset);
        const TBytes8 mean = __builtin_convertvector(sum >> 2, TBytes8);
        std::memcpy(row + i, &mean, sizeof mean);
    }
    for (; i < end; ++i)
        row[i] = static_cast<std::uint8_t>((up[i - offset] + down[i - offset] + up[i + offset] + down[i + offset])
                                           >> 2);
}

} // namespace

void EmbossBitmap(TBitmap& bitmap)
{
    // A picture of one row has no row to pair with: it is left as it is.
    const std::vector<std::uint8_t*> rows = WritableRows(bitmap);
    const int height = static_cast<int>(rows.size());
    if (height < 2)
        return;
    for (int y = 0; y + 1 < height; ++y)
        EmbossRow(rows[y], rows[y + 1], bitmap.Width());
    EmbossRow(rows[height - 1], rows[height - 2], bitmap.Width());
}

void MosaicBitmap(TBitmap& bitmap, int blockSize)
{
    if (blockSize <= 1)
        return;
    const std::vector<std::uint8_t*> rows = WritableRows(bitmap);
    const int width = bitmap.Width();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        // The block's top row keeps the colours that the rows below copy.
        const std::uint8_t* top = rows[blockSize * (y / blockSize)];
        std::uint8_t* row = rows[y];
        for (int x = 0; x < width; ++x)
            std::memmove(row + 3 * x, top + 3 * (blockSize * (x / blockSize)), 3);
    }
}

void SplitBlurBitmap(TBitmap& bitmap, int distance)
{
    if (distance <= 0)
        return;
    const std::vector<std::uint8_t*> rows = WritableRows(bitmap);
    if (rows.empty())
        return;
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    std::vector<std::ptrdiff_t> left(static_cast<std::size_t>(width));
    std::vector<std::ptrdiff_t> right(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        left[x] = std::ptrdiff_t{3} * NearPartner(x, distance);
        right[x] = std::ptrdiff_t{3} * FarPartner(x, distance, width);
    }
    // Columns distance .. width - distance - 1 have both partners inside.
    const int innerBegin = std::min(distance, width);
    const int innerEnd = std::max(innerBegin, width - distance);
    auto blurColumns = [&](std::uint8_t* row, const std::uint8_t* up, const std::uint8_t* down, int from, int to) {
        for (int x = from; x < to; ++x) {
            const std::ptrdiff_t l = left[x];
            const std::ptrdiff_t r = right[x];
            for (int ch = 0; ch < 3; ++ch)
                row[3 * x + ch] = static_cast<std::uint8_t>((up[l + ch] + down[l + ch] + up[r + ch] + down[r + ch])
                                                            >> 2);
        }
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* up = rows[NearPartner(y, distance)];
        const std::uint8_t* down = rows[FarPartner(y, distance, height)];
        std::uint8_t* row = rows[y];
        if (up == row || down == row) {
            // The row reads itself: pixel by pixel, left to right.
            blurColumns(row, up, down, 0, width);
            continue;
        }
        // The row is not among its partners, so the order of its pixels
        // does not matter and the inside is one straight run.
        blurColumns(row, up, down, 0, innerBegin);
        BlurRun(row, up, down, std::ptrdiff_t{3} * innerBegin, std::ptrdiff_t{3} * innerEnd,
                std::ptrdiff_t{3} * distance);
        blurColumns(row, up, down, innerEnd, width);
    }
}

void AntiAliasRect(TBitmap& bitmap, int x1, int y1, int x2, int y2)
{
    const std::vector<std::uint8_t*> rows = WritableRows(bitmap);
    if (rows.empty())
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = IntMax(1, x1);
    y1 = IntMax(1, y1);
    x2 = IntMin(bitmap.Width() - 2, x2);
    y2 = IntMin(bitmap.Height() - 2, y2);
    for (int y = y1; y <= y2; ++y) {
        const std::uint8_t* up = rows[y - 1];
        const std::uint8_t* down = rows[y + 1];
        std::uint8_t* row = rows[y];
        // The left neighbour's new value is carried along in registers
        // rather than read back from the row just written.
        const std::ptrdiff_t end = std::ptrdiff_t{3} * (x2 + 1);
        std::ptrdiff_t i = std::ptrdiff_t{3} * x1;
        int blue = row[i - 3];
        int green = row[i - 2];
        int red = row[i - 1];
        for (; i < end; i += 3) {
            blue = (up[i] + down[i] + blue + row[i + 3]) >> 2;
            green = (up[i + 1] + down[i + 1] + green + row[i + 4]) >> 2;
            red = (up[i + 2] + down[i + 2] + red + row[i + 5]) >> 2;
            row[i] = static_cast<std::uint8_t>(blue);
            row[i + 1] = static_cast<std::uint8_t>(green);
            row[i + 2] = static_cast<std::uint8_t>(red);
        }
    }
}

int HalftoneIndex(int red, int green, int blue)
{
    // Palette: index 36 r + 6 g + b holds (51 r, 51 g, 51 b); index 215 + i
    // holds the grey (255 i) div 41 for i = 1 .. 40.
    constexpr int Greys = 40;
    auto grey = [](int i) { return 255 * i / 41; };
    auto distanceToGrey = [&](int v) { return std::abs(red - v) + std::abs(green - v) + std::abs(blue - v); };

    auto level = [](int c) { return (c + 25) / 51; };
    const int cubeIndex = 36 * level(red) + 6 * level(green) + level(blue);
    const int cubeDistance = std::abs(red - 51 * level(red)) + std::abs(green - 51 * level(green))
        + std::abs(blue - 51 * level(blue));

    // The distance to a grey falls up to the median channel and rises after
    // it, so the nearest grey is one of the two around the median.
    const int median = std::max(std::min(red, green), std::min(std::max(red, green), blue));
    int below = std::min(Greys, 41 * median / 255);
    while (below >= 1 && grey(below) > median)
        --below;
    while (below < Greys && grey(below + 1) <= median)
        ++below;
    int greyIndex = 0;
    int greyDistance = std::numeric_limits<int>::max();
    for (const int i : {below, below + 1})
        if (i >= 1 && i <= Greys && distanceToGrey(grey(i)) < greyDistance) {
            greyDistance = distanceToGrey(grey(i));
            greyIndex = 215 + i;
        }
    return greyDistance < cubeDistance ? greyIndex : cubeIndex;
}

void TraceBitmap(TBitmap& bitmap, int passes)
{
    const std::vector<std::uint8_t*> rows = WritableRows(bitmap);
    if (rows.empty())
        return;
    const int width = bitmap.Width();
    const int height = bitmap.Height();

    // The outline mask: one palette index per pixel.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows[y];
        std::uint8_t* maskRow = mask.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x)
            maskRow[x] = static_cast<std::uint8_t>(HalftoneIndex(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    auto maskAt = [&](int x, int y) {
        return mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    };

    bool found = false;
    int traceIndex = 0;
    auto mark = [&](int x, int y) { std::memset(rows[y] + 3 * x, 0, 3); };
    // The first boundary met fixes the trace index to the neighbour's; at
    // every boundary the current pixel is marked unless its index is the
    // trace index, and then the neighbour is.
    auto boundary = [&](int cx, int cy, int nx, int ny) {
        const int current = maskAt(cx, cy);
        const int neighbour = maskAt(nx, ny);
        if (current == neighbour)
            return;
        if (!found) {
            traceIndex = neighbour;
            found = true;
            mark(cx, cy);
        } else if (current != traceIndex) {
            mark(cx, cy);
        } else {
            mark(nx, ny);
        }
    };

    // The sweeps leave out the last two columns (forward) and the first two
    // (backward), but never the only pair of a picture two pixels wide. A
    // picture one pixel wide has no pixel beside it: there only the
    // vertical neighbours are compared.
    const bool horizontal = width >= 2;
    const int forwardLast = std::max(width - 3, 0);
    const int backwardLast = std::min(2, width - 1);
    // The rule reads only the mask, found and the trace index, and marking
    // only writes black, so every pass after the second marks exactly what
    // the second did: they are left out.
    for (int pass = 1; pass <= std::min(passes, 2); ++pass) {
        for (int y = 0; y + 1 < height; ++y)
            for (int x = 0; x <= forwardLast; ++x) {
                if (horizontal)
                    boundary(x, y, x + 1, y);
                boundary(x, y, x, y + 1);
            }
        if (pass < 2)
            continue;
        for (int y = height - 1; y >= 1; --y)
            for (int x = width - 1; x >= backwardLast; --x) {
                if (horizontal)
                    boundary(x, y, x - 1, y);
                boundary(x, y, x, y - 1);
            }
    }
}

void ResampleBitmap(const TBitmap& source, TBitmap& destination)
{
    destination.SetPixelFormat(pf24bit);
    const int sw = source.Width();
    const int sh = source.Height();
    const int dw = destination.Width();
    const int dh = destination.Height();
    if (sw == 0 || sh == 0 || dw == 0 || dh == 0 || source.PixelFormat() != pf24bit)
        return;
    constexpr std::int64_t One = 32768;
    // Positions are kept in 64 bits: (width - 1) * 32768 leaves 32 bits for
    // pictures more than 65536 pixels across.
    const std::int64_t stepX = (std::int64_t{sw} - 1) * One / dw;
    const std::int64_t stepY = (std::int64_t{sh} - 1) * One / dh;
    std::int64_t fy = 0;
    for (int y = 0; y < dh; ++y, fy += stepY) {
        const int iy = static_cast<int>(fy >> 15);
        const int iy1 = std::min(iy + 1, sh - 1);
        const std::int64_t wy = fy & (One - 1);
        const std::uint8_t* upper = source.ScanLine(iy);
        const std::uint8_t* lower = source.ScanLine(iy1);
        std::uint8_t* out = destination.ScanLine(y);
        std::int64_t fx = 0;
        for (int x = 0; x < dw; ++x, fx += stepX) {
            const std::ptrdiff_t ix = static_cast<std::ptrdiff_t>(fx >> 15);
            const std::ptrdiff_t ix1 = std::min<std::ptrdiff_t>(ix + 1, sw - 1);
            const std::int64_t wx = fx & (One - 1);
            const std::int64_t wur = (wx * (One - wy)) >> 15;
            const std::int64_t wul = (One - wy) - wur;
            const std::int64_t wlr = (wx * wy) >> 15;
            const std::int64_t wll = wy - wlr;
            for (int ch = 0; ch < 3; ++ch)
                out[3 * x + ch] = static_cast<std::uint8_t>((upper[3 * ix + ch] * wul + upper[3 * ix1 + ch] * wur
                                                             + lower[3 * ix + ch] * wll + lower[3 * ix1 + ch] * wlr)
                                                            >> 15);
        }
    }
}

TTileLayout TileLayout(int value, int width, int height)
{
    if (value <= 0)
        return {};
    TTileLayout layout{value, IntMax(10, width / value), IntMax(10, height / value)};
    // Once the tiles are down to 10 x 10 the value is brought to the number
    // of such tiles along the longer side.
    if (layout.TileWidth == 10 && layout.TileHeight == 10)
        layout.Value = IntMax(height, width) / 10;
    return layout;
}

void TileBitmap(const TBitmap& original, TBitmap& destination, int tileWidth, int tileHeight)
{
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    TBitmap tile(tileWidth, tileHeight, pf24bit);
    ResampleBitmap(original, tile);
    const std::vector<std::uint8_t*> rows = WritableRows(destination);
    const int width = destination.Width();
    const int height = static_cast<int>(rows.size());
    for (int top = 0; top < height; top += tileHeight)
        for (int left = 0; left < width; left += tileWidth) {
            const std::size_t bytes = 3 * static_cast<std::size_t>(std::min(tileWidth, width - left));
            for (int ty = 0; ty < tileHeight && top + ty < height; ++ty)
                std::memcpy(rows[top + ty] + std::ptrdiff_t{3} * left, std::as_const(tile).ScanLine(ty), bytes);
        }
}
