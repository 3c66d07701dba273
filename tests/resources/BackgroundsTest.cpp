// The built-in backgrounds drawn at a scale above 1 are the same pictures
// with more pixels: brought back to 1 x they are close to the committed
// pictures, which they would not be if a place or the disc were scaled
// wrongly.
#include "resources/drawing/Backgrounds.h"
#include "resources/Art.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

// The mean difference of the channels of a and b, b's pixels taken `shift`
// pixels to the right, inside the disc away from its limb (where the mask's
// hard edge falls on other pixels at another scale).
double MeanDifference(const QImage& a, const QImage& b, int shift = 0)
{
    long total = 0, count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() - shift; ++x) {
            if (std::hypot(x - BackgroundCentre, y - BackgroundCentre) > BackgroundRadius - 3)
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x + shift, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            count += 3;
        }
    return static_cast<double>(total) / static_cast<double>(count);
}

struct TScaleCase {
    int Index;
    double Scale;
};

void PrintTo(const TScaleCase& c, std::ostream* os)
{
    *os << "background " << c.Index << " at " << c.Scale;
}

class BackgroundAtScale : public testing::TestWithParam<TScaleCase> { };

} // namespace

TEST_P(BackgroundAtScale, IsTheOneTimesPictureWithMorePixels)
{
    const auto [index, scale] = GetParam();
    const QImage committed = ArtBackground(index);
    const QImage scaled = BackgroundFile(index, scale);
    ASSERT_EQ(scaled.size(), QSize(ArtScaled(ArtBackgroundSize, scale), ArtScaled(ArtBackgroundSize, scale)));
    ASSERT_EQ(scaled.format(), QImage::Format_ARGB32);
    const QImage back = scaled.scaled(committed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Closer to the 1 x picture than half of what the 1 x picture differs
    // from itself moved by one pixel: the yardstick of each picture's detail
    // (the planet's coasts differ three times as much as a glass sphere's
    // gradients).
    EXPECT_LT(MeanDifference(committed, back), MeanDifference(committed, committed, 1) / 2);
    // The pixels around the disc are transparent black, as in the files.
    EXPECT_EQ(scaled.pixel(0, 0), 0u);
    EXPECT_EQ(scaled.pixel(scaled.width() - 1, scaled.height() - 1), 0u);
    EXPECT_EQ(qAlpha(scaled.pixel(scaled.width() / 2, scaled.height() / 2)), 255);
}

// Glass, metal, fine stars and the planet, each at both scales.
INSTANTIATE_TEST_SUITE_P(Backgrounds, BackgroundAtScale,
                         testing::Values(TScaleCase{0, 1.5}, TScaleCase{0, 2}, TScaleCase{8, 1.5}, TScaleCase{8, 2},
                                         TScaleCase{16, 1.5}, TScaleCase{16, 2}, TScaleCase{20, 1.5},
                                         TScaleCase{20, 2}));

TEST(BackgroundAtOneTimes, IsTheCommittedPicture)
{
    EXPECT_EQ(BackgroundFile(3, 1), ArtBackground(3));
}

// A background drawn ahead is the one asked for next only when it is the
// same background at the same scale; any other request draws its own.
TEST(BackgroundAhead, IsTakenOnlyByTheSameBackgroundAndScale)
{
    const QImage three = BackgroundFile(3, 1.5);
    ArtBackgroundAhead(3, 1.5);
    EXPECT_EQ(ArtBackground(3, 1.5), three);
    ArtBackgroundAhead(3, 1.5);
    EXPECT_EQ(ArtBackground(4, 1.5), BackgroundFile(4, 1.5));
    EXPECT_EQ(ArtBackground(3, 1.5), three);
    ArtBackgroundAhead(3, 2);
    EXPECT_EQ(ArtBackground(3, 1.5), three);
}
