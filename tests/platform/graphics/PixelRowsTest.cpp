/*
 * Checks CopyPixels against a plain copy made of ReadRun and WriteRun, on random pictures from
 * seeded generators. Both copies start from equal targets and get the same rectangle and key, and
 * the whole targets are compared afterwards, so a write outside the rectangle shows as well. The
 * second test lets source and target share their pixels.
 */
#include "platform/graphics/PixelRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <random>

namespace {

// Few colours, so that the key colour and masked-out pixels come up often,
// the key colour (magenta) in runs as in the clock's layers.
constexpr std::array<QRgb, 6> Palette{0xFF000000u, 0xFFFFFFFFu, 0xFFFF00FFu, 0x00FF00FFu, 0x80123456u, 0x00000000u};

// Fills a picture byte by byte, so size and format decide only how many bytes a pixel takes: four
// copied as they are, or three without the alpha.
QImage RandomImage(QSize size, QImage::Format format, std::mt19937& random)
{
    QImage image(size, format);
    // Magenta has 8 of the 13 weights, and the entry with the same colour but zero alpha has one
    // more, so long runs match the key.
    std::discrete_distribution<std::size_t> pick{1, 1, 8, 1, 1, 1};
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < size.height(); ++y) {
        std::uint8_t* row = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = Palette[pick(random)];
            // The three-byte branch stores red first even for BGR888. Magenta reads the same in
            // either order, so the key still matches there.
            if (image.depth() == 32)
                std::memcpy(row + 4 * x, &c, sizeof c);
            else
                for (int k = 0; k < 3; ++k)
                    row[3 * x + k] = static_cast<std::uint8_t>(k == 0 ? qRed(c) : k == 1 ? qGreen(c) : qBlue(c));
        }
        // Stray bytes in the padding at the end of a 24-bit row must stay unread.
        for (qsizetype i = qsizetype{image.depth() / 8} * size.width(); i < image.bytesPerLine(); ++i)
            row[i] = static_cast<std::uint8_t>(byte(random));
    }
    return image;
}

// Compares four bytes a pixel, alpha included, so both pictures must be 32 bits deep and of one
// size.
bool SamePixels(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.width()) * 4) != 0)
            return false;
    return true;
}

// The straightforward copy: a colour run read from each source row and
// written onto the target row.
void ReferenceCopy(const QImage& source, QPoint from, QImage& target, QPoint to, QSize size, std::optional<QRgb> key)
{
    std::vector<QRgb> run(static_cast<std::size_t>(size.width()));
    for (int y = 0; y < size.height(); ++y) {
        ReadRun(source, from.x(), from.y() + y, size.width(), run.data());
        WriteRun(target, to.x(), to.y() + y, size.width(), run.data(), key);
    }
}

} // namespace

TEST(PixelRows, DirectCopyEqualsReadingAndWritingRuns)
{
    const std::array sources{QImage::Format_BGR888, QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32};
    const std::array targets{QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied};
    // The key's alpha does not count.
    const std::array<std::optional<QRgb>, 4> keys{std::nullopt, 0xFFFF00FFu, 0x00FFFFFFu, 0x12000000u};
    std::mt19937 random(12);
    for (const QImage::Format sourceFormat : sources)
        for (const QImage::Format targetFormat : targets)
            for (const std::optional<QRgb> key : keys)
                for (int round = 0; round < 40; ++round) {
                    // A missing key is printed as 1, which is none of the keys tried.
                    SCOPED_TRACE(testing::Message() << "source " << sourceFormat << ", target " << targetFormat
                                                    << ", key " << key.value_or(1) << ", round " << round);
                    ASSERT_TRUE(CopiesDirectly(sourceFormat, targetFormat));
                    // 24-bit rows of 12 pixels have no padding, of 13 they have.
                    const int sourceWidth = 12 + round % 2;
                    const QImage source = RandomImage(QSize(sourceWidth, 7), sourceFormat, random);
                    QImage fast = RandomImage(QSize(11, 9), targetFormat, random);
                    // A deep copy, so that writing to one target leaves the other alone, and
                    // pixels skipped for the key start out equal in both.
                    QImage reference = fast.copy();
                    // The size is drawn first and the offsets from what is left. At most 11 x 7
                    // fits both the source and the 11 x 9 target, so no offset range turns
                    // negative; a width or height of 0 comes up as well.
                    std::uniform_int_distribution<int> w(0, 11), h(0, 7);
                    const QSize size(w(random), h(random));
                    const QPoint from(std::uniform_int_distribution<int>(0, sourceWidth - size.width())(random),
                                      std::uniform_int_distribution<int>(0, 7 - size.height())(random));
                    const QPoint to(std::uniform_int_distribution<int>(0, 11 - size.width())(random),
                                    std::uniform_int_distribution<int>(0, 9 - size.height())(random));
                    CopyPixels(source, from, fast, to, size, key);
                    ReferenceCopy(source, from, reference, to, size, key);
                    ASSERT_TRUE(SamePixels(fast, reference));
                }
}

TEST(PixelRows, DirectCopyFromAShallowCopyOfTheTargetReadsTheOldPixels)
{
    std::mt19937 random(3);
    QImage target = RandomImage(QSize(9, 9), QImage::Format_RGB32, random);
    QImage reference = target.copy();
    // Assigning a QImage shares the pixels. The copy goes two right and one down within them, so
    // without a detach before the first write it would read pixels it had already replaced.
    const QImage before = target;
    CopyPixels(before, QPoint(0, 0), target, QPoint(2, 1), QSize(7, 8), std::nullopt);
    // The temporary deep copy keeps the old pixels for the plain copy to read.
    ReferenceCopy(reference.copy(), QPoint(0, 0), reference, QPoint(2, 1), QSize(7, 8), std::nullopt);
    EXPECT_TRUE(SamePixels(target, reference));
}
