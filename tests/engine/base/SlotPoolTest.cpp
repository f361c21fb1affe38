/*
 * Tests a pool that hands out ids made of a slot index and a generation. Removing a value frees
 * its slot for reuse, and the generation tells the new value's id from the old one's. The last
 * test covers how generations are counted.
 */
#include "engine/base/SlotPool.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using engine::SlotId;
using engine::SlotPool;

namespace {

TEST(SlotPoolTest, AnIdOfARemovedValueFindsNothingOnceItsSlotIsReused) {
    SlotPool<std::string> pool;
    const SlotId first = pool.add("first");
    ASSERT_TRUE(pool.remove(first));
    const SlotId second = pool.add("second");
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(pool.get(first), nullptr);
    ASSERT_NE(pool.get(second), nullptr);
    EXPECT_EQ(*pool.get(second), "second");

    EXPECT_FALSE(pool.remove(first)) << "a stale id removes nothing";
    EXPECT_NE(pool.get(second), nullptr);
    EXPECT_EQ(pool.liveCount(), 1u);
}

TEST(SlotPoolTest, ADefaultIdIsNoneEvenWhileSlotZeroIsLive) {
    SlotPool<int> pool;
    const SlotId live = pool.add(7);
    ASSERT_EQ(live.index, 0u);
    // Slot 0 holds a live value here, so a default id that matched on its index alone would find
    // the 7.
    EXPECT_EQ(pool.get(SlotId{}), nullptr);
    EXPECT_FALSE(pool.remove(SlotId{}));
    EXPECT_EQ(pool.get(SlotId{5, live.generation}), nullptr) << "an index past the slots";
}

TEST(SlotPoolTest, TheLastSlotFreedIsTheFirstReused) {
    SlotPool<int> pool;
    const SlotId a = pool.add(0);
    pool.add(1);
    const SlotId c = pool.add(2);
    pool.remove(a);
    pool.remove(c);
    EXPECT_EQ(pool.liveCount(), 1u);
    // Slots 0 and 2 were freed in that order, so the adds take 2, then 0, then the new slot 3.
    // With the one value left in slot 1, that makes four live.
    EXPECT_EQ(pool.add(3).index, c.index);
    EXPECT_EQ(pool.add(4).index, a.index);
    EXPECT_EQ(pool.add(5).index, 3u) << "a new slot once none is free";
    EXPECT_EQ(pool.liveCount(), 4u);
}

TEST(SlotPoolTest, RemovingLetsGoOfTheValueAtOnce) {
    SlotPool<std::shared_ptr<int>> pool;
    const auto value = std::make_shared<int>(1);
    const SlotId id = pool.add(value);
    // One owner is the local pointer and the other the pool's copy. The count must fall to 1 on
    // removal, without waiting for the slot to be reused.
    ASSERT_EQ(value.use_count(), 2);
    pool.remove(id);
    EXPECT_EQ(value.use_count(), 1);
}

struct GenerationCase {
    std::uint32_t generation;
    std::uint32_t next;
};

class NextGeneration : public testing::TestWithParam<GenerationCase> {};

// UINT32_MAX is followed by 1, not 0, so no slot's count passes through generation zero.
TEST_P(NextGeneration, CountsOnAndSkipsZeroWhenItWraps) {
    EXPECT_EQ(engine::nextGeneration(GetParam().generation), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(SlotPoolTest, NextGeneration,
                         testing::Values(GenerationCase{1, 2}, GenerationCase{41, 42},
                                         GenerationCase{UINT32_MAX - 1, UINT32_MAX},
                                         GenerationCase{UINT32_MAX, 1}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // this form keeps to.
                             return "from_" + std::to_string(info.param.generation);
                         });

} // namespace
