/*
 * Pins down when a stored window position is kept and where the window goes otherwise. The table
 * runs PlaceOnScreens on one disc-shaped window over two screens, while the smaller tests probe
 * ShownOnScreens, the grip rule itself, and the cases of a screen too small and of no screens.
 */
#include "platform/forms/x11/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

struct TPlacementCase {
    const char* What;
    QPoint Stored;
    // Equal to Stored where the window has to stay put.
    QPoint Expected;
};

// A 172 x 168 window whose visible part is its inscribed disc, on two
// screens side by side: 1024 x 768, then 1280 x 1024 to its right.
const QRect Window(0, 0, 172, 168);
// In the window's own coordinates: the disc's columns end before 167, so a window stored at x =
// -150 shows 167 - 150 = 17 of them, too few for a grip.
const QRegion Disc(QRect(2, 2, 165, 165), QRegion::Ellipse);
const std::vector<QRect> Screens{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};

}

TEST(ScreenPlacementTest, KeepsAWindowThatAScreenShowsAGripOfAndBringsALostOneWholeOntoTheNearest)
{
    // A lost window moves only as far as it must to fit whole: on the second screen x stops at
    // 2304 - 172 = 2132 and y at 1024 - 168 = 856. From (100, 5000) the gap to the first screen is
    // 4232 straight up, to the second 752 across and 3976 up, about 4047, so the second wins. The
    // last case needs differences wider than int.
    const std::array cases{
        TPlacementCase{"inside the first screen", {300, 200}, {300, 200}},
        TPlacementCase{"on the second screen", {1900, 800}, {1900, 800}},
        TPlacementCase{"across both screens", {950, 300}, {950, 300}},
        TPlacementCase{"more than half on, off the left edge", {-60, 100}, {-60, 100}},
        TPlacementCase{"partly off the bottom-left corner", {-40, 650}, {-40, 650}},
        TPlacementCase{"parked mostly off the left edge", {-108, 600}, {-108, 600}},
        TPlacementCase{"parked off the left edge near the top", {-90, 70}, {-90, 70}},
        TPlacementCase{"parked below the bottom edge", {500, 730}, {500, 730}},
        TPlacementCase{"a sliver of 17 pixels at the left edge", {-150, 100}, {0, 100}},
        TPlacementCase{"a sliver of 17 pixels at the bottom edge", {500, 751}, {500, 600}},
        TPlacementCase{"far above and left", {-500, -5000}, {0, 0}},
        TPlacementCase{"below the first screen, a grip on the second", {900, 900}, {900, 900}},
        TPlacementCase{"below the first screen, beside the second", {850, 900}, {1024, 856}},
        TPlacementCase{"below the first screen, far from the second", {100, 1100}, {100, 600}},
        TPlacementCase{"far below both, nearer the second", {100, 5000}, {1024, 856}},
        TPlacementCase{"only a corner on the second screen", {2250, 980}, {2132, 856}},
        TPlacementCase{"right of every screen", {5000, 300}, {2132, 300}},
        TPlacementCase{"at the ends of the integers",
                       {std::numeric_limits<int>::max() - 1000, std::numeric_limits<int>::min()},
                       {2132, 0}},
    };
    for (const TPlacementCase& c : cases)
        EXPECT_EQ(PlaceOnScreens(Window.translated(c.Stored), Disc, Screens), c.Expected) << c.What;
}

TEST(ScreenPlacementTest, AGripIsASquareOnOneScreen)
{
    const std::vector<QRect> two{QRect(0, 0, 100, 100), QRect(100, 0, 100, 100)};
    // Columns 76 to 99 just fit; one pixel further right splits the square 23 to 1.
    EXPECT_TRUE(ShownOnScreens(QRegion(76, 10, 24, 24), two));
    EXPECT_FALSE(ShownOnScreens(QRegion(77, 10, 24, 24), two)) << "a square across two screens";
    EXPECT_FALSE(ShownOnScreens(QRegion(0, 0, 23, 500), two)) << "a strip narrower than the grip";
    EXPECT_FALSE(ShownOnScreens(QRegion(0, 0, 24, 24) - QRegion(10, 10, 1, 1), two)) << "a square with a hole";
    EXPECT_FALSE(ShownOnScreens(QRegion(0, 0, 24, 24), {})) << "no screens";
}

TEST(ScreenPlacementTest, AWindowLargerThanItsScreenStartsAtTheScreensCorner)
{
    const std::vector<QRect> small{QRect(0, 0, 100, 100)};
    // Fitting the far edges would put the origin at 100 - 172 = -72, so the near edges take
    // precedence.
    EXPECT_EQ(PlaceOnScreens(QRect(500, 500, 172, 168), Disc, small), QPoint(0, 0));
}

TEST(ScreenPlacementTest, WithoutScreensThePlaceStaysAsStored)
{
    EXPECT_EQ(PlaceOnScreens(QRect(-900, 4000, 172, 168), Disc, {}), QPoint(-900, 4000));
}
