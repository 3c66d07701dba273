#include "PixelGrid.h"

#include "platform/graphics/TImageList.h"

#include <gtest/gtest.h>

TEST(TImageList, CutsAStripRowByRowAndDrawsThroughTheMask)
{
    const TLegend legend{{'.', clWhite}, {'K', clBlack}, {'a', clRed}, {'b', clBlue}, {'c', clLime}, {'d', clAqua},
        {'e', clYellow}, {'f', clFuchsia}, {'g', clGray}};
    // Images of 2 x 2, three to a row; the mask's white marks transparent pixels.
    const TBitmap strip = BitmapFromGrid({"aabbcc", "aabbcc", "ddeeff", "dgeeff"}, legend);
    const TBitmap mask = BitmapFromGrid({"KKKKKK", "KKKKKK", "KK.KKK", ".KKKKK"}, legend);
    TImageList list(2, 2);
    EXPECT_EQ(list.AddStrip(strip, &mask, 5), 0);
    EXPECT_EQ(list.Count(), 5);

    TBitmap target(4, 3, pf24bit);
    target.Canvas().Brush().SetColor(clBlack);
    target.Canvas().FillRect(Rect(0, 0, 4, 3));
    list.Draw(target.Canvas(), 1, 1, 3);
    list.Draw(target.Canvas(), 2, 0, 4);
    list.Draw(target.Canvas(), 0, 0, 5); // not in the list
    list.Draw(target.Canvas(), 0, 0, -1);
    EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"KKKe", "Kdee", "KKgK"}));
    EXPECT_EQ(list.Image(3).PixelColor(0, 1), clBlack) << "masked pixel";
    EXPECT_EQ(list.Image(3).PixelColor(1, 1), clGray);

    TBitmap unmasked(2, 2, pf24bit);
    TImageList plain(2, 2);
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
    EXPECT_EQ(GridOf(target, legend), (std::vector<std::string>{"gKK", "K.K", "KKK"}));
}
