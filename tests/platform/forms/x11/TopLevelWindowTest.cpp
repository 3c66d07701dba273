#include "platform/forms/x11/TopLevelWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

// One bit at a time: the plain statement of what UpdateKeyBits does.
bool ReferenceKeyBits(const QRgb* row, int left, int right, QRgb key, std::uint64_t* bits)
{
    bool changed = false;
    for (int x = left; x < right; ++x) {
        const std::uint64_t bit = std::uint64_t{1} << (x % 64);
        const bool keyed = ((row[x] ^ key) & 0xFFFFFFu) == 0;
        changed |= ((bits[x / 64] & bit) != 0) != keyed;
        bits[x / 64] = keyed ? bits[x / 64] | bit : bits[x / 64] & ~bit;
    }
    return changed;
}

} // namespace

TEST(TopLevelWindow, KeyBitsByTheWordEqualTheOneBitAtATime)
{
    constexpr int Width = 200;
    // The key's alpha and a pixel's alpha do not count.
    constexpr std::array<QRgb, 4> Colours{0xFFFF00FFu, 0x00FF00FFu, 0xFFFF00FEu, 0xFF000000u};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> colour(0, Colours.size() - 1);
    std::uniform_int_distribution<int> column(0, Width);
    std::uniform_int_distribution<std::uint64_t> word;
    for (int round = 0; round < 2000; ++round) {
        std::vector<QRgb> row(Width);
        for (QRgb& c : row)
            c = Colours[colour(random)];
        std::vector<std::uint64_t> fast((Width + 63) / 64);
        for (std::uint64_t& w : fast)
            w = word(random);
        // Every other round, bits that already agree with the row, so that
        // "nothing changed" comes up too.
        if (round % 2 == 1)
            ReferenceKeyBits(row.data(), 0, Width, 0xFFFF00FFu, fast.data());
        std::vector<std::uint64_t> reference = fast;
        int left = column(random);
        int right = column(random);
        if (right < left)
            std::swap(left, right);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << left << " .. " << right);
        const bool fastChanged = UpdateKeyBits(row.data(), left, right, 0x00FF00FFu, fast.data());
        const bool referenceChanged = ReferenceKeyBits(row.data(), left, right, 0x00FF00FFu, reference.data());
        ASSERT_EQ(fastChanged, referenceChanged);
        ASSERT_EQ(fast, reference);
    }
}
