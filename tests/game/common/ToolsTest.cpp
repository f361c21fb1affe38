/*
 * Checks a set of unrelated helpers: colours, angles, text, segment crossings, number lists,
 * package and network queries, and logging. Those that depend only on their arguments are compared
 * with expected results, partly in tables. Those that draw random numbers or ask the platform run
 * under the engine fixture, where a test can install a null service and watch the answers follow
 * its state. Where a message is part of the result, the log's next sequence number is noted first,
 * so that only later lines are counted.
 */
#include "game/common/Tools.h"

#include "engine/base/QuitRequest.h"
#include "engine/math/Random.h"
#include "engine/platform/null/ListedPackages.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "support/EngineTest.h"
#include "support/Logged.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <map>

using engine::Color;
using engine::Vec2;
using game::Tools;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// An expected kMalformedColor also means that one error must be logged, so a readable text whose
// colour equals it could not be listed here.
struct HexCase {
    const char* text;
    Color expected;
};

class HexToColor : public testing::TestWithParam<HexCase> {};

TEST_P(HexToColor, ReadsPairsOfDigitsAfterThePrefixes) {
    const std::uint64_t from = engine::Log::nextSequence();
    const Color color = Tools::hexToColor(GetParam().text);
    EXPECT_EQ(color, GetParam().expected) << GetParam().text;
    const bool malformed = GetParam().expected == Tools::kMalformedColor;
    EXPECT_EQ(testing_support::logged(engine::LogLevel::Error, from).size(), malformed ? 1u : 0u);
}

constexpr Color kSun{1, 216 / 255.0f, 58 / 255.0f, 1};

// The bytes of kSun are FF = 255, D8 = 216 and 3A = 58, each divided by 255. The eight-digit text
// adds 80 = 128 as alpha, which is 1 otherwise. Either prefix, or 0x followed by #, is skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexToColor,
    testing::Values(HexCase{"#FFD83A", kSun}, HexCase{"0xFFD83A", kSun}, HexCase{"ffd83a", kSun},
                    HexCase{"#FFD83A80", {1, 216 / 255.0f, 58 / 255.0f, 128 / 255.0f}},
                    HexCase{"0x#00ff00", {0, 1, 0, 1}},
                    // Seven digits: alpha only comes with exactly eight.
                    HexCase{"#FFD83A8", Tools::kMalformedColor},
                    HexCase{"#FFD8", Tools::kMalformedColor}, HexCase{"", Tools::kMalformedColor},
                    HexCase{"#GGD83A", Tools::kMalformedColor},
                    HexCase{"#FF D83A", Tools::kMalformedColor},
                    HexCase{"#FFD83A8000", Tools::kMalformedColor}));

// The angle is that of the direction from the first point to the second, in degrees from the x
// axis: (1, 1) to (0, 0) points along (-1, -1) and gives -135. Straight left is 180, not -180, and
// equal points give 0.
TEST(ToolsTest, AngleIsSignedByWhichSideTheSecondPointLies) {
    EXPECT_FLOAT_EQ(Tools::AngleBetweenVector2({0, 0}, {0, -1}), -90);
    EXPECT_FLOAT_EQ(Tools::AngleBetweenVector2({0, 0}, {-1, 0}), 180);
    EXPECT_FLOAT_EQ(Tools::AngleBetweenVector2({1, 1}, {2, 2}), 45);
    EXPECT_FLOAT_EQ(Tools::AngleBetweenVector2({1, 1}, {0, 0}), -135);
    EXPECT_FLOAT_EQ(Tools::AngleBetweenVector2({3, 3}, {3, 3}), 0);
}

TEST(ToolsTest, FirstLetterToUpperKeepsTheRest) {
    EXPECT_EQ(Tools::FirstLetterToUpper(std::string("a")), "A");
    EXPECT_EQ(Tools::FirstLetterToUpper(std::string("")), "");
    EXPECT_EQ(Tools::FirstLetterToUpper(std::string("kitty cat")), "Kitty cat");
    EXPECT_EQ(Tools::FirstLetterToUpper(std::string("mEOW")), "MEOW");
    // No text stays no text, which is kept apart from the empty string above.
    EXPECT_EQ(Tools::FirstLetterToUpper(std::nullopt), std::nullopt);
}

TEST(ToolsTest, RemoveDiacriticsKeepsTheBaseLetters) {
    EXPECT_EQ(Tools::RemoveDiacritics("caf\u00e9"), "cafe");
    EXPECT_EQ(Tools::RemoveDiacritics("Ni\u00f1o a\u00f1o \u00c1rbol ping\u00fcino"),
              "Nino ano Arbol pinguino");
    // Already decomposed: e and a combining acute.
    EXPECT_EQ(Tools::RemoveDiacritics("e\u0301"), "e");
    // Letters that are not a base and a mark stay: ø, ß, and a spacing mark.
    EXPECT_EQ(Tools::RemoveDiacritics("\u00f8 \u00df \u00b4"), "\u00f8 \u00df \u00b4");
    EXPECT_EQ(Tools::RemoveDiacritics(""), "");
    const std::uint64_t from = engine::Log::nextSequence();
    // The byte FF cannot occur in UTF-8, so the text comes back whole, with one error. The space
    // after it also matters to the literal: a hex escape takes in all hex digits that follow, and
    // b is one.
    EXPECT_EQ(Tools::RemoveDiacritics("bad \xff byte"), "bad \xff byte");
    EXPECT_EQ(testing_support::logged(engine::LogLevel::Error, from).size(), 1u);
}

struct SegmentCase {
    const char* name;
    Vec2 p1, p2, p3, p4;
    bool meet;
    Vec2 at;
};

class LineIntersection : public testing::TestWithParam<SegmentCase> {};

TEST_P(LineIntersection, MeetsOnlyWhereBothSegmentsReach) {
    const SegmentCase& c = GetParam();
    // A place where no case meets, to show that a miss leaves the out parameter as it was.
    const Vec2 untouched{-99, -99};
    for (const bool swapped : {false, true}) {
        Vec2 at = untouched;
        const bool meet = swapped ? Tools::lineIntersection(c.p3, c.p4, c.p1, c.p2, at)
                                  : Tools::lineIntersection(c.p1, c.p2, c.p3, c.p4, at);
        EXPECT_EQ(meet, c.meet) << (swapped ? "swapped" : "as given");
        const Vec2 expected = c.meet ? c.at : untouched;
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
    }
}

// Touching at an end counts as meeting, but overlapping collinear segments do not, having no
// single crossing point. The last case needs more than a bounding-box check: the boxes overlap,
// while the lines y = x and y = 1 + 3x cross at (-0.5, -0.5), outside both segments. The names
// become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LineIntersection,
    testing::Values(SegmentCase{"diagonals", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true, {0.5f, 0.5f}},
                    SegmentCase{"crossing", {-2, 1}, {4, 1}, {1, -3}, {1, 5}, true, {1, 1}},
                    SegmentCase{"touchingEnds", {0, 0}, {2, 2}, {2, 2}, {4, 0}, true, {2, 2}},
                    SegmentCase{"endOnTheOther", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true, {2, 0}},
                    SegmentCase{"parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
                    SegmentCase{"collinearOverlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, {}},
                    SegmentCase{"boxesApart", {0, 0}, {1, 1}, {2, 2}, {3, 0}, false, {}},
                    SegmentCase{
                        "linesCrossBeyondTheEnds", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
                    SegmentCase{"boxesOverlapButApart", {0, 0}, {4, 4}, {0, 1}, {1, 4}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolsTest, ConsecutiveNumbersRunTowardsTheEndAndLeaveItOut) {
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(0, 9), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(5, 2), ElementsAre(5, 4, 3));
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(3, 3), IsEmpty());
    EXPECT_THAT(Tools::GenerateConsecutiveNumbers(-2, 1), ElementsAre(-2, -1, 0));
}

// Shuffling draws from the engine's random generator, so these tests need the engine fixture.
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
    // The map holds only orders that came up, so a missing one would go unnoticed in the loop
    // below.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // Each order is due 10000 times, and 1000 is about eleven standard deviations. Swapping
        // each place with any of the three would make 27 equally likely paths, which cannot split
        // evenly over six orders: they would come up about 8889 or 11111 times and fail.
        EXPECT_NEAR(count, kShuffles / 6, kShuffles / 60) << "order starting " << order[0];
    }
}

TEST_F(ShuffleTest, TheSameSeedDealsTheSameOrder) {
    auto deal = [] {
        // Reseeding inside the lambda starts both deals from the same state; seeding once outside
        // would let the second go on from where the first stopped.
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

namespace {

class ToolsEngineTest : public testing_support::EngineTest {};

TEST_F(ToolsEngineTest, PackagesAreLookedUpInTheListEveryCall) {
    EXPECT_FALSE(Tools::checkPackageAppIsPresent("com.pellora.zoo")) << "no package manager runs";
    engine::Installed<engine::platform::InstalledPackages> packages(
        std::make_unique<engine::platform::ListedPackages>(
            std::vector<std::string>{"com.pellora.zoo", "com.pellora.trains"}));
    EXPECT_TRUE(Tools::checkPackageAppIsPresent("com.pellora.zoo"));
    // Names are matched whole: the start of a listed name is not enough.
    EXPECT_FALSE(Tools::checkPackageAppIsPresent("com.pellora"));
    EXPECT_FALSE(Tools::checkPackageAppIsPresent(""));
}

TEST_F(ToolsEngineTest, TheNetworkIsAvailableOnlyWhenTheProbeSaysSo) {
    EXPECT_FALSE(Tools::internetNetworkAvailable()) << "no probe runs";
    auto made = std::make_unique<engine::platform::NullConnectivityProbe>();
    // Taken before the move, because made is empty afterwards. The probe itself stays where it is,
    // so the reference remains good while running owns it.
    engine::platform::NullConnectivityProbe& probe = *made;
    engine::Installed<engine::platform::ConnectivityProbe> running(std::move(made));
    EXPECT_FALSE(Tools::internetNetworkAvailable());
    probe.setAvailable(true);
    EXPECT_TRUE(Tools::internetNetworkAvailable());
    // Two and not three, since the first question came before the probe was installed.
    EXPECT_EQ(probe.calls(), 2) << "asked afresh each time";
}

TEST_F(ToolsEngineTest, AskingWithoutWaitingAnswersAsTheProbeDoes) {
    // Even with no probe there is an answer object, ready at once and saying no.
    const auto unprobed = Tools::askInternetNetwork();
    EXPECT_TRUE(unprobed->ready());
    EXPECT_FALSE(unprobed->available()) << "no probe runs";
    auto made = std::make_unique<engine::platform::NullConnectivityProbe>();
    engine::platform::NullConnectivityProbe& probe = *made;
    engine::Installed<engine::platform::ConnectivityProbe> running(std::move(made));
    probe.setAvailable(true);
    const auto answer = Tools::askInternetNetwork();
    EXPECT_TRUE(answer->ready());
    EXPECT_TRUE(answer->available());
    EXPECT_EQ(probe.calls(), 1);
}

TEST_F(ToolsEngineTest, PrintExceptionLogsAndAsksToQuit) {
    const std::uint64_t from = engine::Log::nextSequence();
    EXPECT_FALSE(engine::Engine::quitRequest().requested());
    Tools::PrintException("the capsule has no colour");
    EXPECT_THAT(testing_support::logged(engine::LogLevel::Error, from),
                ElementsAre("the capsule has no colour"));
    // Quitting is only requested: the call returns and the test carries on.
    EXPECT_TRUE(engine::Engine::quitRequest().requested());
}

TEST_F(ToolsEngineTest, PrintIntArrayLogsALineEach) {
    const std::uint64_t from = engine::Log::nextSequence();
    Tools::PrintIntArray({3, -1, 7});
    EXPECT_THAT(testing_support::logged(engine::LogLevel::Info, from), ElementsAre("3", "-1", "7"));
}

} // namespace
