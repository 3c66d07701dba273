#include "platform/forms/core/Composition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QRegion RegionOf(const TAreas& areas)
{
    QRegion region;
    for (const QRect& r : areas)
        region += r;
    return region;
}

bool Disjoint(const TAreas& areas)
{
    for (qsizetype i = 0; i < areas.size(); ++i)
        for (qsizetype j = i + 1; j < areas.size(); ++j)
            if (areas[i].intersects(areas[j]))
                return false;
    return true;
}

} // namespace

TEST(JoinedAreas, JoinTheRectanglesThatGoOnStraightDownAcrossBands)
{
    struct TCase {
        const char* Name;
        std::vector<QRect> Marked;
        std::vector<QRect> Joined;
    };
    const std::vector<TCase> cases{
        {"nothing", {}, {}},
        {"one rectangle", {QRect(3, 4, 5, 6)}, {QRect(3, 4, 5, 6)}},
        // A tall cell beside a column of tiles cuts the column at its top
        // and bottom; the column's three pieces are one area again.
        {"a column cut by a cell beside it",
         {QRect(0, 0, 4, 24), QRect(10, 5, 6, 10)},
         {QRect(0, 0, 4, 24), QRect(10, 5, 6, 10)}},
        // Pieces of another width, or with a gap between, stay apart.
        {"another width below", {QRect(0, 0, 4, 8), QRect(0, 8, 5, 8)}, {QRect(0, 0, 4, 8), QRect(0, 8, 5, 8)}},
        {"a gap between",
         {QRect(0, 0, 4, 8), QRect(0, 9, 4, 8), QRect(10, 0, 2, 20)},
         {QRect(0, 0, 4, 8), QRect(10, 0, 2, 20), QRect(0, 9, 4, 8)}},
        // Two columns side by side, each cut by the other's ends.
        {"two columns", {QRect(0, 0, 4, 16), QRect(8, 4, 4, 16)}, {QRect(0, 0, 4, 16), QRect(8, 4, 4, 16)}},
    };
    for (const TCase& c : cases) {
        QRegion region;
        for (const QRect& r : c.Marked)
            region += r;
        const TAreas areas = JoinedAreas(region);
        EXPECT_EQ(std::vector<QRect>(areas.begin(), areas.end()), c.Joined) << c.Name;
        EXPECT_EQ(RegionOf(areas), region) << c.Name;
        EXPECT_TRUE(Disjoint(areas)) << c.Name;
    }
}
