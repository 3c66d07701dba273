/*
 * Checks an image list, whose images share one size and come from strips or from loader functions.
 * Most tests paint a small target black, draw images from the list on it and compare the pixels,
 * written as rows of letters through a legend, with an expected grid. A K where the image has no
 * black is thus a pixel the drawing left alone. The tests of loaders also count the calls, to show
 * when an image is fetched and when it is reused.
 */
#include "PixelGrid.h"

#include "platform/graphics/TImageList.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>

TEST(TImageList, CutsAStripRowByRowAndDrawsThroughTheMask)
{
    const TLegend legend{{'.', clWhite}, {'K', clBlack},  {'a', clRed},     {'b', clBlue}, {'c', clLime},
                         {'d', clAqua},  {'e', clYellow}, {'f', clFuchsia}, {'g', clGray}};
    // Images of 2 x 2, three to a row; the mask's white marks transparent pixels.
    const TBitmap strip = BitmapFromGrid({"aabbcc", "aabbcc", "ddeeff", "dgeeff"}, legend);
    // The third row's white pixel is in column 2, the top left pixel of image 4; the last row's is
    // in column 0, the bottom left pixel of image 3.
    const TBitmap mask = BitmapFromGrid({"KKKKKK", "KKKKKK", "KK.KKK", ".KKKKK"}, legend);
    TImageList list(2, 2);
    // The strip has room for six images but the last argument takes five, so image 5 stays out.
    // The result is the index of the first image added.
    EXPECT_EQ(list.AddStrip(strip, &mask, 5), 0);
    EXPECT_EQ(list.Count(), 5);

    TBitmap target(4, 3, pf24bit);
    target.Canvas().Brush().SetColor(clBlack);
    target.Canvas().FillRect(Rect(0, 0, 4, 3));
    list.Draw(target.Canvas(), 1, 1, 3);
    list.Draw(target.Canvas(), 2, 0, 4);
    list.Draw(target.Canvas(), 0, 0, 5); // not in the list
    list.Draw(target.Canvas(), 0, 0, -1);
    // Image 4, drawn after image 3, overwrites its top right pixel at (2, 1) with e. The two
    // masked pixels, at (1, 2) and (2, 0), stay black.
    EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"KKKe", "Kdee", "KKgK"}));
    EXPECT_EQ(list.Image(3).PixelColor(0, 1), clBlack) << "masked pixel";
    EXPECT_EQ(list.Image(3).PixelColor(1, 1), clGray);

    TBitmap unmasked(2, 2, pf24bit);
    TImageList plain(2, 2);
    // With no count the whole strip is cut, and with no mask the bottom left d of image 3 is drawn
    // too.
    plain.AddStrip(strip, nullptr);
    EXPECT_EQ(plain.Count(), 6);
    plain.Draw(unmasked.Canvas(), 0, 0, 3);
    EXPECT_EQ(GridOf(unmasked, legend), (std::vector<std::string>{"dd", "dg"}));
}

TEST(TImageList, KeepsTheStripAsItWasWhenAdded)
{
    // The images are cut when first drawn: drawing on the strip and mask
    // after adding them must not reach the list.
    const TLegend legend{{'.', clWhite}, {'K', clBlack}, {'a', clRed}, {'b', clBlue}};
    TBitmap strip = BitmapFromGrid({"aabb", "aabb"}, legend);
    TBitmap mask = BitmapFromGrid({"KKK.", "KKKK"}, legend);
    TImageList list(2, 2);
    list.AddStrip(strip, &mask);
    strip.Canvas().Brush().SetColor(clWhite);
    strip.Canvas().FillRect(Rect(0, 0, 4, 2));
    mask.Canvas().Brush().SetColor(clWhite);
    mask.Canvas().FillRect(Rect(0, 0, 4, 2));

    TBitmap target(4, 2, pf24bit);
    target.Canvas().Brush().SetColor(clBlack);
    target.Canvas().FillRect(Rect(0, 0, 4, 2));
    // If the list looked at the strip and mask only now, it would find both all white, and the
    // target would stay black.
    list.Draw(target.Canvas(), 0, 0, 0);
    list.Draw(target.Canvas(), 2, 0, 1);
    EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"aabK", "aabb"}));
}

TEST(TImageList, DisabledImageIsAGreyRelief)
{
    const TLegend legend{{'.', clWhite}, {'K', clBlack}, {'g', clGray}};
    const TBitmap glyph = BitmapFromGrid({"K..", "...", "..."}, legend);
    TImageList list(3, 3);
    list.AddStrip(glyph, nullptr);
    TBitmap target(3, 3, pf24bit);
    target.Canvas().Brush().SetColor(clBlack);
    target.Canvas().FillRect(Rect(0, 0, 3, 3));
    list.Draw(target.Canvas(), 0, 0, 0, false);
    // The black pixel at (0, 0) gives grey in its own place and white one pixel down and to the
    // right. The glyph's white pixels leave the target as it was.
    EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"gKK", "K.K", "KKK"}));
}

TEST(TImageList, LoadsAnImageWhenFirstUsedAndDrawsItsOpaquePixels)
{
    const TLegend legend{{'K', clBlack}, {'a', clRed}, {'b', clBlue}};
    // Red, a transparent pixel of some colour, a nearly transparent blue and
    // a premultiplied red: alpha 0 alone is transparent.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 0));
    picture.setPixel(0, 1, qRgba(0, 0, 255, 1));
    picture.setPixel(1, 1, qRgba(255, 0, 0, 128));
    // Premultiplied storage scales the colour by its alpha, so the red of alpha 128 is held as
    // about 128. The list has to undo this to give the same full red as for the first picture.
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int loads[2] = {0, 0};
    TImageList list(2, 2);
    EXPECT_EQ(list.AddLoaded([&] {
        ++loads[0];
        return picture;
    }),
              0);
    EXPECT_EQ(list.AddLoaded([&] {
        ++loads[1];
        return premultiplied;
    }),
              1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(loads[0] + loads[1], 0) << "nothing is loaded before it is used";

    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        TBitmap target(2, 2, pf24bit);
        target.Canvas().Brush().SetColor(clBlack);
        target.Canvas().FillRect(Rect(0, 0, 2, 2));
        list.Draw(target.Canvas(), 0, 0, index);
        // The second drawing must use the image already loaded, or the count below would be 2.
        list.Draw(target.Canvas(), 0, 0, index);
        EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"aK", "ba"}));
        EXPECT_EQ(list.Image(index).PixelColor(1, 0), clBlack) << "a transparent pixel reads black";
        EXPECT_EQ(loads[index], 1) << "loaded once";
    }
}

TEST(TImageList, LoadedImageOfAnotherSizeFailsWhenUsed)
{
    TImageList list(2, 2);
    // Adding does not run the loader, so the wrong width of 3 comes to light at the first use, and
    // again at the next.
    list.AddLoaded([] { return QImage(3, 2, QImage::Format_ARGB32); });
    TBitmap target(2, 2, pf24bit);
    EXPECT_THROW(list.Draw(target.Canvas(), 0, 0, 0), EInvalidOperation);
    EXPECT_THROW(list.Image(0), EInvalidOperation);
}

// A loaded image may also be given at a scale: a drawing on a bitmap with a
// picture at that scale draws it there, its transparent pixels leaving the
// picture as it was, and asks for it at each drawing (a list of large
// pictures keeps none at a scale). A bitmap without one never asks.
TEST(TImageList, DrawsALoadedImageAtTheScaleOfTheTarget)
{
    QImage atTwo(4, 4, QImage::Format_ARGB32);
    atTwo.fill(qRgba(255, 0, 0, 255));
    atTwo.setPixel(3, 3, 0u);
    std::vector<double> asked;
    TImageList list(2, 2);
    QImage atOne(2, 2, QImage::Format_ARGB32);
    atOne.fill(qRgba(255, 0, 0, 255));
    atOne.setPixel(1, 1, 0u);
    list.AddLoaded([&] { return atOne; },
                   [&](double scale) {
                       asked.push_back(scale);
                       return scale == 2 ? atTwo : QImage();
                   });

    TBitmap plain(2, 2, pf24bit);
    list.Draw(plain.Canvas(), 0, 0, 0);
    EXPECT_TRUE(asked.empty());

    TBitmap target(3, 3, pf24bit);
    QImage white(6, 6, QImage::Format_RGB32);
    white.fill(Qt::white);
    target.SetScaledImage(2, white);
    list.Draw(target.Canvas(), 1, 1, 0);
    list.Draw(target.Canvas(), 1, 1, 0);
    EXPECT_EQ(asked, (std::vector<double>{2, 2}));
    const QImage* scaled = target.ScaledImage(2);
    ASSERT_NE(scaled, nullptr);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // At scale 2 the position (1, 1) becomes (2, 2), so the 4 x 4 image covers 2 to 5 both
            // ways and its transparent pixel (3, 3) lands on (5, 5).
            const bool red = x >= 2 && y >= 2 && !(x == 5 && y == 5);
            EXPECT_EQ(scaled->pixel(x, y) & 0xFFFFFFu, red ? 0xFF0000u : 0xFFFFFFu) << x << "," << y;
        }
}
