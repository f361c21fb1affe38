// Which icon the cross-promotion panel shows next, over many seeds of the random numbers.
#include "game/monetisation/PanelRotation.h"

#include "engine/math/Random.h"

#include <gmock/gmock.h>

using game::nextPanelIndex;

namespace {

TEST(PanelRotationTest, FewerThanFiveIconsGoRoundInOrder) {
    for (const int count : {1, 2, 3, 4}) {
        engine::Random random(7);
        int index = 0;
        for (int step = 1; step <= 40; ++step) {
            index = nextPanelIndex(index, count, random);
            EXPECT_EQ(index, step % count) << count << " icons, step " << step;
        }
    }
}

// Over many seeds, every step goes on by one or jumps back to the first icon, and it jumps
// back from index i with the chance (i - 3) in (i + 3), and never before index 4.
TEST(PanelRotationTest, FromTheFifthIconOnItSometimesJumpsBackToTheFirst) {
    constexpr int kCount = 8;
    constexpr int kSeeds = 2000;
    std::vector<int> reached(kCount, 0);
    std::vector<int> jumpedFrom(kCount, 0);
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        engine::Random random(seed);
        int index = 0;
        for (int step = 0; step < 30; ++step) {
            const int next = nextPanelIndex(index, kCount, random);
            const int inOrder = (index + 1) % kCount;
            ASSERT_TRUE(next == inOrder || next == 0) << "seed " << seed << " from " << index;
            ++reached[std::size_t(inOrder)];
            jumpedFrom[std::size_t(inOrder)] += next != inOrder ? 1 : 0;
            index = next;
        }
    }
    for (int i = 1; i < kCount; ++i) {
        const double share = double(jumpedFrom[std::size_t(i)]) / reached[std::size_t(i)];
        const double expected = i >= 4 ? double(i - 3) / (i + 3) : 0.0;
        EXPECT_NEAR(share, expected, 0.03) << "at index " << i;
    }
}

TEST(PanelRotationTest, TheSameSeedRotatesTheSameWay) {
    engine::Random first(42);
    engine::Random second(42);
    int a = 0;
    int b = 0;
    for (int step = 0; step < 100; ++step) {
        a = nextPanelIndex(a, 12, first);
        b = nextPanelIndex(b, 12, second);
        ASSERT_EQ(a, b);
    }
}

} // namespace
