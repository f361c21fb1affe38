#include "game/common/Tools.h"

#include "engine/math/Random.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>

using game::Tools;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

TEST(ToolsTest, ConsecutiveNumbersRunTowardsTheEndAndLeaveItOut) {
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(0, 9), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(5, 2), ElementsAre(5, 4, 3));
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(3, 3), IsEmpty());
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(-2, 1), ElementsAre(-2, -1, 0));
}

class ShuffleTest : public testing_support::EngineTest {};

TEST_F(ShuffleTest, KeepsTheNumbersAndMakesEveryOrderEquallyLikely) {
    // Three numbers have six orders; over many shuffles each turns up about a sixth of the time.
    std::map<std::vector<int>, int> seen;
    constexpr int kShuffles = 60000;
    for (int i = 0; i < kShuffles; ++i) {
        std::vector<int> numbers = Tools::GenerateConsecutiveNumbers(0, 3);
        Tools::ShuffleNumbers(numbers);
        std::vector<int> sorted = numbers;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_THAT(sorted, ElementsAre(0, 1, 2));
        ++seen[numbers];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, kShuffles / 6, kShuffles / 60) << "order starting " << order[0];
    }
}

TEST_F(ShuffleTest, TheSameSeedDealsTheSameOrder) {
    auto deal = [] {
        engine::Engine::random().seed(42);
        std::vector<int> numbers = Tools::GenerateConsecutiveNumbers(0, 10);
        Tools::ShuffleNumbers(numbers);
        return numbers;
    };
    const std::vector<int> first = deal();
    EXPECT_THAT(deal(), ElementsAreArray(first));
    std::vector<int> empty;
    Tools::ShuffleNumbers(empty);
    EXPECT_THAT(empty, IsEmpty());
}

} // namespace
