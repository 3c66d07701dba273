#include "platform/forms/x11/WindowPlace.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct TGravityCase {
    TWindowGravity Gravity;
    QPoint Expected;
};

}

// A client at 300,200 in a frame of 4 left, 6 right, 20 above and 8 below:
// asked for at the position given, the window manager puts the frame's
// reference point (ICCCM 4.1.2.3) where the client's would be without a
// frame, so the client comes back to 300,200.
TEST(WindowPlaceTest, TheAskedPositionPutsTheClientBackByItsGravity)
{
    const TFrameExtents frame{4, 6, 20, 8};
    const std::array cases{
        TGravityCase{TWindowGravity::NorthWest, {296, 180}}, TGravityCase{TWindowGravity::North, {301, 180}},
        TGravityCase{TWindowGravity::NorthEast, {306, 180}}, TGravityCase{TWindowGravity::West, {296, 194}},
        TGravityCase{TWindowGravity::Center, {301, 194}},    TGravityCase{TWindowGravity::East, {306, 194}},
        TGravityCase{TWindowGravity::SouthWest, {296, 208}}, TGravityCase{TWindowGravity::South, {301, 208}},
        TGravityCase{TWindowGravity::SouthEast, {306, 208}}, TGravityCase{TWindowGravity::Static, {300, 200}},
    };
    for (const TGravityCase& c : cases)
        EXPECT_EQ(RequestedPosition({300, 200}, frame, c.Gravity), c.Expected) << static_cast<int>(c.Gravity);
    EXPECT_EQ(RequestedPosition({-108, 856}, {}, TWindowGravity::NorthWest), QPoint(-108, 856)) << "no frame";
}
