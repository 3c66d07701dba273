/*
 * Moves colours between QImages and runs of QRgb values, and fills or copies blocks of pixels. One
 * image reaches another in two ways: ReadRun and WriteRun pass each row through a colour run,
 * while CopyPixels goes from source bytes straight to a 32-bit target for the pairs that
 * CopiesDirectly accepts. Both ways must leave out the same pixels, so a change to that rule
 * belongs in both. Fills fall back from FillRuns to FillRun to WriteRun for formats that the
 * faster step does not handle. Coordinates are not checked against the image here, so a caller
 * must clip first.
 */
#include "platform/graphics/PixelRows.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr QRgb RgbOnly = 0x00FFFFFFu;

// The XOR leaves bits only where the two differ, and the mask then drops a difference in alpha:
// 0x00112233 and 0xFF112233 count as the same colour.
bool SameColour(QRgb a, QRgb b)
{
    return ((a ^ b) & RgbOnly) == 0;
}

// Nearest colour-table index with a one-entry memory, since runs repeat colours.
class IndexFinder {
public:
    explicit IndexFinder(const QImage& image) : FTable(image.colorTable()) { }
    int operator()(QRgb colour)
    {
        // With alpha forced to 255 no colour can equal the initial FLastColour of 0, so the first
        // call searches the table and -1 is never returned.
        colour |= 0xFF000000u;
        if (colour != FLastColour) {
            FLastColour = colour;
            FLastIndex = NearestIndex(FTable, colour);
        }
        return FLastIndex;
    }

private:
    QList<QRgb> FTable;
    QRgb FLastColour = 0;
    int FLastIndex = -1;
};

void SetMonoBit(std::uint8_t* row, int x, bool set, bool lsbFirst)
{
    // The low three bits of x pick the bit and the rest pick the byte: x = 10 is bit 2 of byte 1,
    // mask 0x20 with the leftmost pixel in the high bit and 0x04 with it in the low bit.
    const auto mask = static_cast<std::uint8_t>(lsbFirst ? 1u << (x & 7) : 0x80u >> (x & 7));
    if (set)
        row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | mask);
    else
        row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] & ~mask);
}

// The source formats of CopyPixels, one loop each.
enum class TSourceKind { Bgr24, Rgb24, Rgb32, Argb32 };

template <TSourceKind Kind>
QRgb SourcePixel(const std::uint8_t* row, int i)
{
    if constexpr (Kind == TSourceKind::Bgr24) {
        const std::uint8_t* p = row + 3 * i;
        return 0xFF000000u | QRgb{p[2]} << 16 | QRgb{p[1]} << 8 | p[0];
    } else if constexpr (Kind == TSourceKind::Rgb24) {
        const std::uint8_t* p = row + 3 * i;
        return 0xFF000000u | QRgb{p[0]} << 16 | QRgb{p[1]} << 8 | p[2];
    } else {
        QRgb c = 0;
        std::memcpy(&c, row + 4 * i, sizeof c);
        // Only Argb32 passes its top byte on, because the copy needs it to find masked-out pixels;
        // in Rgb32 that byte carries no meaning.
        return Kind == TSourceKind::Rgb32 ? c | 0xFF000000u : c;
    }
}

// A Format_BGR888 pixel read as one 32-bit word: on a little-endian machine
// its bytes blue, green, red are already the low three bytes of a QRgb. The
// fourth byte belongs to the next pixel (or the row's padding) and is
// dropped; the caller keeps the last pixel of a row, whose fourth byte may lie
// past the image's end, for SourcePixel.
QRgb WideBgr24Pixel(const std::uint8_t* p)
{
    QRgb c = 0;
    std::memcpy(&c, p, sizeof c);
    return c | 0xFF000000u;
}

// The rows of CopyPixels for one source format, with or without a key: the
// test for a left-out pixel is decided here, never per pixel.
template <TSourceKind Kind, bool Keyed>
void CopyRows(const std::uint8_t* source, qsizetype sourceStride, std::uint8_t* target, qsizetype targetStride,
              int width, int height, QRgb key)
{
    // Returning early leaves the target pixel as it was. The key arrives without alpha from
    // CopyRowsOf, so the pixel is masked the same way before the comparison.
    auto put = [key](QRgb c, QRgb& out) {
        if constexpr (Kind == TSourceKind::Argb32)
            if (qAlpha(c) == 0)
                return;
        if constexpr (Keyed)
            if ((c & RgbOnly) == key)
                return;
        // Nothing is blended: a source pixel of alpha 0x80 is stored with its full colour and
        // alpha 0xFF.
        out = c | 0xFF000000u;
    };
    constexpr bool wide = Kind == TSourceKind::Bgr24 && std::endian::native == std::endian::little;
    // Four key pixels in Format_BGR888, as three little-endian words.
    std::uint32_t keyWords[3] = {};
    if constexpr (wide && Keyed) {
        // For the key 0x112233 the bytes are 33 22 11 four times over, giving the words
        // 0x33112233, 0x22331122 and 0x11223311. Twelve bytes is the shortest length that holds
        // both whole pixels and whole words.
        std::uint8_t pattern[12];
        for (int k = 0; k < 4; ++k) {
            pattern[3 * k] = static_cast<std::uint8_t>(qBlue(key));
            pattern[3 * k + 1] = static_cast<std::uint8_t>(qGreen(key));
            pattern[3 * k + 2] = static_cast<std::uint8_t>(qRed(key));
        }
        std::memcpy(keyWords, pattern, sizeof keyWords);
    }
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + y * sourceStride;
        auto* out = reinterpret_cast<QRgb*>(target + y * targetStride);
        if constexpr (wide) {
            int i = 0;
            if constexpr (Keyed) {
                // Layers are mostly of the key colour: four key pixels are
                // three words of a repeating pattern, skipped together.
                for (; i + 4 < width; i += 4) {
                    std::uint32_t words[3];
                    std::memcpy(words, in + 3 * i, sizeof words);
                    if (words[0] == keyWords[0] && words[1] == keyWords[1] && words[2] == keyWords[2])
                        continue;
                    // One pixel at least differs, so the four are tested singly. Reading pixel i +
                    // 3 as a word touches byte 3 * i + 12, the first of pixel i + 4; the strict
                    // bound i + 4 < width keeps that byte in the row. A width of 10 gives the
                    // groups 0-3 and 4-7 and leaves 8 and 9 for the code below.
                    for (int k = i; k < i + 4; ++k)
                        put(WideBgr24Pixel(in + 3 * k), out[k]);
                }
            }
            for (; i < width - 1; ++i)
                put(WideBgr24Pixel(in + 3 * i), out[i]);
            // Needs a width of at least 1, which CopyPixels ensures by returning early for an
            // empty size.
            put(SourcePixel<Kind>(in, width - 1), out[width - 1]);
        } else {
            for (int i = 0; i < width; ++i)
                put(SourcePixel<Kind>(in, i), out[i]);
        }
    }
}

// Turns the run-time choice of a key into the template argument Keyed, and strips the key's alpha,
// without which an opaque key would match no masked pixel.
template <TSourceKind Kind>
void CopyRowsOf(const std::uint8_t* source, qsizetype sourceStride, std::uint8_t* target, qsizetype targetStride,
                int width, int height, std::optional<QRgb> key)
{
    if (key)
        CopyRows<Kind, true>(source, sourceStride, target, targetStride, width, height, *key & RgbOnly);
    else
        CopyRows<Kind, false>(source, sourceStride, target, targetStride, width, height, 0);
}

// Premultiplied images belong here as targets because written pixels are opaque, and at alpha 255
// the premultiplied and the plain bytes are the same.
bool Is32Bit(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

bool CopiesDirectly(QImage::Format source, QImage::Format target)
{
    // Premultiplied sources are absent, since their bytes are colours already scaled by alpha;
    // ReadRun gets those through QImage::pixel.
    const bool readable = source == QImage::Format_BGR888 || source == QImage::Format_RGB888
        || source == QImage::Format_RGB32 || source == QImage::Format_ARGB32;
    return readable && Is32Bit(target);
}

void CopyPixels(const QImage& source, QPoint from, QImage& target, QPoint to, QSize size, std::optional<QRgb> key)
{
    if (size.isEmpty())
        return;
    const int bytes = source.depth() / 8;
    // The source address is taken first and without detaching. If the two images share pixels,
    // target.bits() then gives the target its own copy, and the source still points at the old
    // pixels.
    const std::uint8_t* in = source.constBits() + from.y() * source.bytesPerLine() + from.x() * bytes;
    // One detach for the whole block, not one per row.
    std::uint8_t* out = target.bits() + to.y() * target.bytesPerLine() + to.x() * 4;
    const qsizetype inStride = source.bytesPerLine();
    const qsizetype outStride = target.bytesPerLine();
    switch (source.format()) {
    case QImage::Format_BGR888:
        CopyRowsOf<TSourceKind::Bgr24>(in, inStride, out, outStride, size.width(), size.height(), key);
        return;
    case QImage::Format_RGB888:
        CopyRowsOf<TSourceKind::Rgb24>(in, inStride, out, outStride, size.width(), size.height(), key);
        return;
    case QImage::Format_RGB32:
        CopyRowsOf<TSourceKind::Rgb32>(in, inStride, out, outStride, size.width(), size.height(), key);
        return;
    case QImage::Format_ARGB32:
        CopyRowsOf<TSourceKind::Argb32>(in, inStride, out, outStride, size.width(), size.height(), key);
        return;
    default:
        assert(!"CopyPixels: a format CopiesDirectly does not take");
        return;
    }
}

// Linear search over the table. With black and white as the entries, 0x808080 is 3 * 128 * 128 =
// 49152 from black and 3 * 127 * 127 = 48387 from white, so index 1 is returned.
int NearestIndex(const QList<QRgb>& table, QRgb colour)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < table.size(); ++i) {
        const long dr = qRed(table[i]) - qRed(colour);
        const long dg = qGreen(table[i]) - qGreen(colour);
        const long db = qBlue(table[i]) - qBlue(colour);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

void ReadRun(const QImage& image, int x, int y, int count, QRgb* out)
{
    if (count <= 0)
        return;
    const std::uint8_t* row = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_BGR888:
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* p = row + 3 * (x + i);
            out[i] = qRgb(p[2], p[1], p[0]);
        }
        return;
    case QImage::Format_RGB888:
        for (int i = 0; i < count; ++i) {
            const std::uint8_t* p = row + 3 * (x + i);
            out[i] = qRgb(p[0], p[1], p[2]);
        }
        return;
    case QImage::Format_RGB32: {
        const auto* pixels = reinterpret_cast<const QRgb*>(row) + x;
        for (int i = 0; i < count; ++i)
            out[i] = pixels[i] | 0xFF000000u;
        return;
    }
    case QImage::Format_ARGB32:
        std::memcpy(out, reinterpret_cast<const QRgb*>(row) + x, sizeof(QRgb) * static_cast<std::size_t>(count));
        return;
    case QImage::Format_Indexed8: {
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < count; ++i) {
            const int index = row[x + i];
            // An index past the end of a short colour table reads as opaque black instead of
            // running off the list.
            out[i] = index < table.size() ? table[index] | 0xFF000000u : 0xFF000000u;
        }
        return;
    }
    default:
        for (int i = 0; i < count; ++i)
            out[i] = image.pixel(x + i, y) | 0xFF000000u;
        return;
    }
}

void WriteRun(QImage& image, int x, int y, int count, const QRgb* colours, std::optional<QRgb> key)
{
    if (count <= 0)
        return;
    // Kept apart from keyColour, whose default of 0 would otherwise leave out black when no key is
    // given.
    const bool keyed = key.has_value();
    const QRgb keyColour = key.value_or(0);
    auto skip = [&](QRgb c) { return qAlpha(c) == 0 || (keyed && SameColour(c, keyColour)); };
    std::uint8_t* row = image.scanLine(y);
    switch (image.format()) {
    case QImage::Format_BGR888:
        for (int i = 0; i < count; ++i) {
            const QRgb c = colours[i];
            if (skip(c))
                continue;
            std::uint8_t* p = row + 3 * (x + i);
            p[0] = static_cast<std::uint8_t>(qBlue(c));
            p[1] = static_cast<std::uint8_t>(qGreen(c));
            p[2] = static_cast<std::uint8_t>(qRed(c));
        }
        return;
    case QImage::Format_RGB888:
        for (int i = 0; i < count; ++i) {
            const QRgb c = colours[i];
            if (skip(c))
                continue;
            std::uint8_t* p = row + 3 * (x + i);
            p[0] = static_cast<std::uint8_t>(qRed(c));
            p[1] = static_cast<std::uint8_t>(qGreen(c));
            p[2] = static_cast<std::uint8_t>(qBlue(c));
        }
        return;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        auto* pixels = reinterpret_cast<QRgb*>(row) + x;
        for (int i = 0; i < count; ++i)
            if (!skip(colours[i]))
                pixels[i] = colours[i] | 0xFF000000u;
        return;
    }
    case QImage::Format_Indexed8: {
        IndexFinder index(image);
        for (int i = 0; i < count; ++i)
            if (!skip(colours[i]))
                row[x + i] = static_cast<std::uint8_t>(index(colours[i]));
        return;
    }
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        // The bit is the index itself: entry 0 clears it and entry 1 sets it, so the two-entry
        // colour table decides which of them is dark.
        IndexFinder index(image);
        const bool lsbFirst = image.format() == QImage::Format_MonoLSB;
        for (int i = 0; i < count; ++i)
            if (!skip(colours[i]))
                SetMonoBit(row, x + i, index(colours[i]) != 0, lsbFirst);
        return;
    }
    default:
        for (int i = 0; i < count; ++i)
            if (!skip(colours[i]))
                image.setPixel(x + i, y, colours[i] | 0xFF000000u);
        return;
    }
}

void FillRuns(QImage& image, int x, int top, int count, int rows, QRgb colour)
{
    if (count <= 0 || rows <= 0)
        return;
    if (!Is32Bit(image.format())) {
        for (int y = top; y < top + rows; ++y)
            FillRun(image, x, y, count, colour);
        return;
    }
    // Rows found from the first one: a minute turn fills many short rows.
    auto* pixels = reinterpret_cast<QRgb*>(image.bits()) + x;
    // Counted in pixels, as the pointer steps by pixels: 400 bytes per line are a stride of 100.
    // QImage pads rows to four bytes, so the division leaves no remainder.
    const qsizetype stride = image.bytesPerLine() / qsizetype{sizeof(QRgb)};
    for (int y = top; y < top + rows; ++y)
        std::fill_n(pixels + y * stride, count, colour | 0xFF000000u);
}

void FillRun(QImage& image, int x, int y, int count, QRgb colour)
{
    if (count <= 0)
        return;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        std::fill(pixels, pixels + count, colour | 0xFF000000u);
        return;
    }
    case QImage::Format_Indexed8: {
        const int index = NearestIndex(image.colorTable(), colour);
        std::memset(image.scanLine(y) + x, index, static_cast<std::size_t>(count));
        return;
    }
    default: {
        // WriteRun leaves out pixels of alpha 0, so the colour must carry a non-zero alpha here,
        // as the values of ToQRgb do.
        const std::vector<QRgb> colours(static_cast<std::size_t>(count), colour);
        WriteRun(image, x, y, count, colours.data());
        return;
    }
    }
}
