/*
 * Checks that a font copies by value and reports real changes only: Assign fires OnChange once,
 * repeated values stay silent, and a copy starts without the handler.
 */
#include "platform/graphics/TFont.h"

#include <gtest/gtest.h>

TEST(TFont, AssignCopiesEveryPropertyAndReportsOnce)
{
    TFont label;
    EXPECT_EQ(label.Name(), "MS Sans Serif");
    EXPECT_EQ(label.Size(), 8);
    int changes = 0;
    label.OnChange = [&](TObject*) { ++changes; };

    TFont chosen;
    chosen.SetName("Times New Roman");
    chosen.SetHeight(-21);
    chosen.SetCharset(RUSSIAN_CHARSET);
    chosen.SetColor(clAqua);
    chosen.SetStyle({fsBold, fsUnderline});
    label.Assign(chosen);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(label == chosen);
    EXPECT_TRUE(label.Style().Contains(fsUnderline));
    EXPECT_FALSE(label.Style().Contains(fsItalic));
    // Height -21 means 21 pixels; at 96 pixels to the inch that is 21 * 72 / 96 = 15.75 points,
    // rounded to 16.
    EXPECT_EQ(label.Size(), 16);

    label.Assign(chosen);
    label.SetColor(clAqua);
    EXPECT_EQ(changes, 1) << "nothing changed";
    label.SetStyle(label.Style() - fsBold);
    EXPECT_EQ(changes, 2);

    TFont copy = label;
    copy.SetSize(12);
    EXPECT_EQ(copy.Height(), -16);
    EXPECT_EQ(changes, 2) << "a copy has no handler";
}
