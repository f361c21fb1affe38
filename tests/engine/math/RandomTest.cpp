/*
 * Checks the random generator in three ways: the same seed repeats the same draws, ranges keep
 * within their ends, and large samples are spread evenly. Generators are local to their tests and
 * start from fixed states, so a given implementation yields the same samples on every run and the
 * tolerances cannot fail by chance now and then.
 */
#include "engine/math/Random.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace engine {
namespace {

// Takes the generator by reference and moves it on, so a later call continues the sequence where
// this one stopped.
std::vector<std::uint32_t> draws(Random& random, int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.next());
    }
    return values;
}

TEST(RandomTest, ASeedAlwaysGivesTheSameDraws) {
    for (const std::uint64_t seed : {0ull, 1ull, 0xFFFFFFFFull, 1ull << 32, ~0ull}) {
        SCOPED_TRACE(seed);
        Random first(seed);
        Random second(seed);
        EXPECT_EQ(draws(first, 100), draws(second, 100));
    }
}

TEST(RandomTest, ReseedingStartsTheSequenceAgain) {
    Random random(99);
    const std::vector<std::uint32_t> fromStart = draws(random, 50);
    // The values are dropped on purpose: they only move the generator further on, so that seeding
    // has to bring it back.
    draws(random, 7);
    random.seed(99);
    EXPECT_EQ(draws(random, 50), fromStart);
}

TEST(RandomTest, EveryBitOfTheSeedCounts) {
    std::set<std::vector<std::uint32_t>> sequences;
    // With the upper 32 bits ignored, 2^32 and 2^63 would act like seed 0, and 2^32 + 1 like seed
    // 1. The set would then hold fewer sequences than there are seeds.
    const std::uint64_t seeds[] = {0, 1, 2, 1ull << 31, 1ull << 32, (1ull << 32) + 1, 1ull << 63};
    for (const std::uint64_t seed : seeds) {
        Random random(seed);
        sequences.insert(draws(random, 4));
    }
    EXPECT_EQ(sequences.size(), std::size(seeds));
}

// Values this implementation gave once: a change here breaks every recorded seed and replay.
TEST(RandomTest, DrawsMatchTheRecordedValues) {
    Random random(20240611);
    EXPECT_EQ(draws(random, 3), (std::vector<std::uint32_t>{563318389, 4096984988, 1582805411}));
    // These calls go on from the three draws above, so adding, removing or reordering a call
    // changes every value expected after it.
    const int first = random.range(-50, 50);
    const int second = random.range(-50, 50);
    const int third = random.range(-50, 50);
    EXPECT_EQ(first, -25);
    EXPECT_EQ(second, -22);
    EXPECT_EQ(third, -30);
    const float fourth = random.range(-2.0f, 3.0f);
    EXPECT_EQ(fourth, -0.68856144f);
    EXPECT_EQ(Random().next(), 2579818388u);
}

TEST(RandomTest, IntegerRangesReachEveryValueAndStopBeforeTheEnd) {
    struct Case {
        int min, maxExclusive;
    };
    // The last two ranges touch the limits of int, where careless arithmetic would overflow. No
    // range holds more than 5 values, so 2000 draws leave practically no chance of missing one.
    const Case cases[] = {
        {4, 8}, {0, 1}, {-3, 2}, {-10, -7}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            seen.insert(random.range(c.min, c.maxExclusive));
        }
        std::set<int> expected;
        for (int value = c.min; value < c.maxExclusive; ++value) {
            expected.insert(value);
        }
        EXPECT_EQ(seen, expected);
    }
}

// The span is 2^32 - 1, which does not fit in an int, so the width has to be computed in a wider
// or unsigned type.
TEST(RandomTest, TheWidestIntegerRangeStaysInside) {
    Random random(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

// Reversed ends are not swapped, unlike in the float ranges below: the first argument comes back
// even when it is the larger.
TEST(RandomTest, AnEmptyIntegerRangeGivesItsMinimum) {
    struct Case {
        int min, maxExclusive;
    };
    Random random(5);
    for (const Case c : {Case{5, 5}, Case{5, 4}, Case{-2, -9}, Case{INT_MAX, INT_MIN}}) {
        EXPECT_EQ(random.range(c.min, c.maxExclusive), c.min) << c.min << ", " << c.maxExclusive;
    }
}

// A span of three quarters of 2^32 is where taking next() modulo the span shows: the lowest
// third of the range would come up half the time.
TEST(RandomTest, IntegerDrawsAreNotBiasedTowardsTheLowEnd) {
    const int min = INT_MIN;
    // The sum is made in 64 bits because 3 * 2^30 is itself beyond INT_MAX; the result, 2^30, fits
    // again.
    const auto max = static_cast<int>(std::int64_t{INT_MIN} + 3 * (std::int64_t{1} << 30));
    const int lowThirdEnd = INT_MIN + (1 << 30);
    Random random(11);
    int low = 0;
    const int count = 30000;
    for (int i = 0; i < count; ++i) {
        low += random.range(min, max) < lowThirdEnd ? 1 : 0;
    }
    // The tolerance is about seven standard deviations for 30000 draws, yet far narrower than the
    // gap between a third and the biased half.
    EXPECT_NEAR(static_cast<double>(low) / count, 1.0 / 3, 0.02);
}

TEST(RandomTest, FloatsStayBetweenTheEnds) {
    struct Case {
        float a, b;
    };
    // Chosen for rounding trouble: equal ends, reversed ends, a span of 2e30, two neighbouring
    // floats with nothing between them, and an end so small that it is subnormal.
    const Case cases[] = {{0, 1},         {-2.5f, 7.25f},  {3, 3},
                          {5, -5},        {-1e30f, 1e30f}, {1e-3f, std::nextafter(1e-3f, 1.0f)},
                          {-1e-38f, 0.0f}};
    Random random(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float low = std::min(c.a, c.b);
        const float high = std::max(c.a, c.b);
        for (int i = 0; i < 5000; ++i) {
            const float value = random.range(c.a, c.b);
            ASSERT_GE(value, low);
            ASSERT_LE(value, high);
        }
    }
}

// Seeds found by searching for a first draw on the highest and on the lowest 24-bit step.
TEST(RandomTest, TheExtremeDrawsLandExactlyOnTheEnds) {
    const std::uint64_t highest = 24117566;
    const std::uint64_t lowest = 13499278;
    EXPECT_EQ(Random(highest).value(), 1.0f);
    EXPECT_EQ(Random(lowest).value(), 0.0f);
    // The result must equal the end itself, which scaling by the width and adding the start can
    // miss by a rounding step. In the reversed calls the highest draw still gives the second
    // argument, -2.5.
    EXPECT_EQ(Random(highest).range(-2.5f, 7.1f), 7.1f);
    EXPECT_EQ(Random(lowest).range(-2.5f, 7.1f), -2.5f);
    EXPECT_EQ(Random(highest).range(7.1f, -2.5f), -2.5f);
    EXPECT_EQ(Random(lowest).range(7.1f, -2.5f), 7.1f);
}

TEST(RandomTest, ValuesAreBetweenZeroAndOneAndEvenlySpread) {
    Random random(19);
    double sum = 0;
    int belowQuarter = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const float value = random.value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
        belowQuarter += value < 0.25f ? 1 : 0;
    }
    EXPECT_NEAR(sum / count, 0.5, 0.01);
    // The mean alone would also be 0.5 for values bunched in the middle or at both ends; the share
    // below a quarter rules such shapes out.
    EXPECT_NEAR(static_cast<double>(belowQuarter) / count, 0.25, 0.01);
}

// Uniform over the area: a quarter of the points fall within half the radius. Picking a
// direction and then a length uniformly would put half of them there.
TEST(RandomTest, PointsFillTheUnitCircleEvenly) {
    Random random(23);
    std::set<int> quadrants;
    int inner = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const Vec2 point = random.insideUnitCircle();
        ASSERT_LE(glm::length(point), 1.0f);
        // The signs make a number from 0 to 3: a negative x adds 2 and a negative y adds 1, so
        // four distinct numbers mean that every quadrant was hit.
        quadrants.insert((point.x < 0) * 2 + (point.y < 0));
        inner += glm::length(point) < 0.5f ? 1 : 0;
    }
    EXPECT_EQ(quadrants.size(), 4u);
    EXPECT_NEAR(static_cast<double>(inner) / count, 0.25, 0.015);
}

TEST(RandomTest, PointsFillTheUnitSphereEvenly) {
    Random random(29);
    std::set<int> octants;
    int inner = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const Vec3 point = random.insideUnitSphere();
        ASSERT_LE(glm::length(point), 1.0f);
        octants.insert((point.x < 0) * 4 + (point.y < 0) * 2 + (point.z < 0));
        inner += glm::length(point) < 0.5f ? 1 : 0;
    }
    EXPECT_EQ(octants.size(), 8u);
    // Volume grows with the cube of the radius, so half the radius holds (1/2)^3 = 0.125 of the
    // points, where the circle has 0.25.
    EXPECT_NEAR(static_cast<double>(inner) / count, 0.125, 0.015);
}

} // namespace
} // namespace engine
