// Funnels: each step reported once and in order, the progress stored and carried on by a new
// funnel for the same key, and names out of place, unknown or repeated.
#include "game/monetisation/AnalyticsSequence.h"

#include "engine/platform/null/NullAnalytics.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <optional>

using engine::platform::AnalyticsEvent;
using game::AnalyticsSequence;
using testing::ElementsAre;

namespace {

// Drives a three-step funnel named "tutorial" against a null analytics backend and compares what
// the backend logged with what the preferences hold. The key "tutorial_step" does double duty: it
// is the parameter name inside each event and the preference that keeps the index of the last
// reported step. A test therefore sets or reads that preference to stand for an earlier run, makes
// a funnel, feeds it names or indexes, and then checks the log, the stored index and
// lastReported() together.
class AnalyticsSequenceTest : public testing_support::EngineTest {
protected:
    // The step each event of the funnel "tutorial" reported, in order.
    std::vector<std::string> reported() {
        std::vector<std::string> steps;
        for (const AnalyticsEvent& event : analytics().loggedSince(0)) {
            EXPECT_EQ(event.kind, AnalyticsEvent::Kind::Custom);
            EXPECT_EQ(event.name, "tutorial");
            EXPECT_EQ(event.parameters.size(), 1u);
            // at() and std::get throw when the parameter is missing or is not a string, so a
            // malformed event fails the test here instead of adding a wrong step.
            steps.push_back(std::get<std::string>(event.parameters.at("tutorial_step")));
        }
        return steps;
    }
    AnalyticsSequence funnel(std::vector<std::string> steps = {"A", "B", "C"}) {
        AnalyticsSequence made("tutorial", "tutorial_step");
        made.setEvents(std::move(steps));
        return made;
    }
    // An optional keeps "nothing stored yet" apart from a stored 0, which means that the first
    // step has been reported.
    std::optional<int> stored() {
        engine::Preferences& prefs = engine::Engine::prefs();
        return prefs.hasKey("tutorial_step") ? std::optional<int>(prefs.getInt("tutorial_step"))
                                             : std::nullopt;
    }
    engine::platform::NullAnalytics& analytics() {
        // The cast holds only because m_analytics below is built with a NullAnalytics; install
        // another backend there and this must change too.
        return static_cast<engine::platform::NullAnalytics&>(*m_analytics);
    }

private:
    engine::Installed<engine::platform::Analytics> m_analytics{
        std::make_unique<engine::platform::NullAnalytics>()};
};

struct FunnelCase {
    std::string name;
    std::vector<std::string> steps;
    std::optional<int> storedBefore;
    std::vector<std::string> calls;
    std::vector<std::string> reported;
    std::optional<int> storedAfter;
};

class FunnelTest : public AnalyticsSequenceTest, public testing::WithParamInterface<FunnelCase> {};

TEST_P(FunnelTest, ReportsEachStepOnceAndOnlyInOrder) {
    const FunnelCase& c = GetParam();
    if (c.storedBefore) {
        // Stored before the funnel is made, as an earlier run would have left it.
        engine::Engine::prefs().setInt("tutorial_step", *c.storedBefore);
    }
    AnalyticsSequence f = funnel(c.steps);
    for (const std::string& call : c.calls) {
        f.saveNextEvent(call);
    }
    EXPECT_EQ(reported(), c.reported);
    EXPECT_EQ(stored(), c.storedAfter);
    // With nothing stored the last reported index is -1, so the next step is index 0.
    EXPECT_EQ(f.lastReported(), c.storedAfter.value_or(-1));
}

const std::vector<std::string> kABC{"A", "B", "C"};

// With A, B, A and 0 stored, the next step is index 1: the first A is ignored, B stores 1, A
// stores 2, and the last A finds no step left. With A, A, B a single call of A reports indexes 0
// and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunnelTest,
    testing::Values(
        FunnelCase{"a_later_step_first_does_nothing", kABC, {}, {"B"}, {}, {}},
        FunnelCase{"in_order_and_no_step_twice", kABC, {}, {"B", "A", "B", "A"}, {"A", "B"}, 1},
        FunnelCase{"after_a_restart_the_next_step_only", kABC, 1, {"A", "B", "C"}, {"C"}, 2},
        FunnelCase{"an_unknown_name_does_nothing", kABC, {}, {"Z", "a", ""}, {}, {}},
        FunnelCase{"after_the_last_step_nothing", kABC, 2, {"A", "B", "C"}, {}, 2},
        FunnelCase{"a_name_listed_twice_counts_where_it_comes_next",
                   {"A", "B", "A"},
                   0,
                   {"A", "B", "A", "A"},
                   {"B", "A"},
                   2},
        FunnelCase{
            "a_name_listed_twice_in_a_row_takes_both", {"A", "A", "B"}, {}, {"A"}, {"A", "A"}, 1}),
    [](const testing::TestParamInfo<FunnelCase>& info) { return info.param.name; });

TEST_F(AnalyticsSequenceTest, ANewFunnelForTheSameKeyCarriesOn) {
    funnel().saveNextEvent("A");
    AnalyticsSequence later = funnel();
    // Nothing has been called on the second funnel yet, so this 0 can only come from the stored
    // progress.
    EXPECT_EQ(later.lastReported(), 0);
    later.saveNextEvent("A");
    later.saveNextEvent("B");
    EXPECT_THAT(reported(), ElementsAre("A", "B"));
}

struct IndexCase {
    short index;
    bool reported;
};

class StepIndexTest : public AnalyticsSequenceTest,
                      public testing::WithParamInterface<IndexCase> {};

TEST_P(StepIndexTest, OnlyTheIndexAfterTheLastReportedIsTaken) {
    AnalyticsSequence f = funnel();
    // The cast picks the overload that takes an index; the other tests pass the step's name.
    f.saveNextEvent(static_cast<short>(0));
    f.saveNextEvent(GetParam().index);
    EXPECT_EQ(reported().size(), GetParam().reported ? 2u : 1u);
}

// After index 0 only 1 is next: 0 would repeat, 2 would skip a step, and -1 and 3 lie outside the
// three steps.
INSTANTIATE_TEST_SUITE_P(Values, StepIndexTest,
                         testing::Values(IndexCase{-1, false}, IndexCase{0, false},
                                         IndexCase{1, true}, IndexCase{2, false},
                                         IndexCase{3, false}));

TEST_F(AnalyticsSequenceTest, WithoutStepsNothingIsReported) {
    AnalyticsSequence f("tutorial", "tutorial_step");
    f.saveNextEvent(static_cast<short>(0));
    EXPECT_TRUE(reported().empty());
    EXPECT_EQ(stored(), std::nullopt);
}

} // namespace
