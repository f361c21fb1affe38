// Playing animations: interpolation, loops and their completions, holding the last pose,
// replaced entries and events.
#include "engine/skeleton/AnimationState.h"

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::minimalSkeleton;
using testing_support::SkeletonFiles;

namespace {

// Poses a skeleton the way the components do: setup pose, then the tracks.
class Player {
public:
    // The skeleton and the state must be built from the same data, since animations loaded with it
    // key that skeleton's bones and slots.
    explicit Player(std::shared_ptr<const SkeletonData> data) : skeleton(data), state(data) {}
    // Moves the tracks' time first, then rebuilds the pose from nothing, so the result depends on
    // what plays now and not on the previous pose.
    void advance(double seconds) {
        state.update(seconds);
        // Without this reset, a value keyed by a replaced animation would linger. A root slid to x
        // = 1 returns to 0 once "turn" plays, because "turn" does not key the position.
        skeleton.setToSetupPose();
        state.apply(skeleton);
        // World transforms derive from the local values, so they are computed after the tracks
        // have written those.
        skeleton.updateWorldTransforms();
    }
    // The local rotation of the root in degrees, as the tracks left it, not the one taken from its
    // world transform.
    float rotation() { return skeleton.bones()[0].rotation; }

    Skeleton skeleton;
    AnimationState state;
};

// "turn" takes the root from 0° to 100° in one second along `curve`.
nlohmann::json turning(const nlohmann::json& curve) {
    nlohmann::json document = minimalSkeleton();
    nlohmann::json first = {{"time", 0}, {"value", 0}};
    // A null curve leaves the key out of the document altogether, which is how the default easing
    // gets tested.
    if (!curve.is_null()) {
        first["curve"] = curve;
    }
    document["animations"]["turn"]["bones"]["root"]["rotation"] =
        nlohmann::json::array({first, {{"time", 1}, {"value", 100}}});
    return document;
}

struct CurveCase {
    std::string name;
    nlohmann::json curve;
    // Expected rotation in degrees after 0.25, 0.5 and 0.75 seconds. The value at one second is
    // 100 for each curve, so it is not listed.
    float at25, at50, at75;
};

class CurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, EasesBetweenKeys) {
    SkeletonFiles files;
    Player player(files.load(turning(GetParam().curve)));
    player.state.setAnimation(0, "turn", false);
    // The last value lies on the closing key. There even the stepped curve, 0 until then, jumps to
    // 100.
    const float expected[] = {GetParam().at25, GetParam().at50, GetParam().at75, 100};
    for (const float value : expected) {
        // A quarter is exact in binary, so four steps add up to exactly 1 and the last one lands
        // on the key instead of just before it.
        player.advance(0.25);
        EXPECT_NEAR(player.rotation(), value, 0.01f) << "at " << player.state.current(0).time();
    }
}

// Expected Bezier values were worked out apart from the engine, by bisection.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CurveTest,
    testing::Values(CurveCase{"linear_by_default", nullptr, 25, 50, 75},
                    CurveCase{"linear", "linear", 25, 50, 75},
                    CurveCase{"stepped_holds_until_the_next_key", "stepped", 0, 0, 0},
                    CurveCase{"bezier_ease_in_out", {0.42, 0, 0.58, 1}, 12.916f, 50, 87.084f},
                    CurveCase{"bezier_fast_start", {0, 1, 0, 1}, 94.933f, 99.122f, 99.924f},
                    CurveCase{"bezier_lopsided", {0.25, 0.1, 0.25, 1}, 40.851f, 80.24f, 96.046f}),
    [](const testing::TestParamInfo<CurveCase>& info) { return info.param.name; });

class AnimationStateTest : public testing::Test {
protected:
    // Builds two animations on the root: "turn" lasts one second and keys rotation, slot and
    // events, while "slide" lasts two seconds and keys the position alone.
    AnimationStateTest() {
        nlohmann::json document = turning(nullptr);
        // The attachment key below names "wide", so the skin must offer it for the slot. The empty
        // object adds no settings of its own.
        document["skins"]["default"]["main"]["wide"] = nlohmann::json::object();
        // The slot shows its setup attachment until 0.5 s, "wide" until 0.75 s and then nothing,
        // while its colour fades from white to a half transparent blue.
        document["animations"]["turn"]["slots"]["main"] = nlohmann::json::parse(R"({
            "attachment": [{"time": 0.5, "name": "wide"}, {"time": 0.75, "name": null}],
            "colour": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0, 1, 0.5]}]
        })");
        document["animations"]["turn"]["events"] = nlohmann::json::parse(
            R"([{"time": 0, "name": "start"}, {"time": 0.5, "name": "half"}])");
        // Linear over two seconds, so x grows by 2 and y falls by 1 each second.
        document["animations"]["slide"]["bones"]["root"]["position"] = nlohmann::json::parse(
            R"([{"time": 0, "value": [0, 0]}, {"time": 2, "value": [4, -2]}])");
        m_data = m_files.load(document);
    }

    SkeletonFiles m_files;
    std::shared_ptr<const SkeletonData> m_data;
};

TEST_F(AnimationStateTest, KeysPositionsColoursAndAttachments) {
    Player player(m_data);
    player.state.setAnimation(0, "slide", false);
    // A quarter of the way along: x = 4 × 0.25 = 1 and y = -2 × 0.25 = -0.5.
    player.advance(0.5);
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.x, 1);
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.y, -0.5f);

    player.state.setAnimation(0, "turn", false);
    // Red is 1 - 0.6 = 0.4 and alpha is 1 - 0.5 × 0.6 = 0.7. Attachments do not blend: the key at
    // 0.5 s holds until the next one.
    player.advance(0.6);
    EXPECT_NEAR(player.skeleton.slots()[0].colour.r, 0.4f, 1e-5f);
    EXPECT_NEAR(player.skeleton.slots()[0].colour.a, 0.7f, 1e-5f);
    EXPECT_EQ(m_data->attachmentNames[std::size_t(player.skeleton.slots()[0].attachment)], "wide");
    // Now at 0.8 s, past the null key at 0.75 s.
    player.advance(0.2);
    EXPECT_EQ(player.skeleton.slots()[0].region, nullptr) << "a null key shows nothing";
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.x, 0) << "the slide is no longer applied";
}

struct LoopCase {
    std::string name;
    bool loop;
    double step;
    int steps;
    // How often the entry should have completed after `steps` advances of `step` seconds.
    std::uint64_t completions;
};

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class LoopTest : public AnimationStateTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, CompletesAtTheEndOfEveryLoopOrOnce) {
    Player player(m_data);
    // The returned handle is kept because the completions are counted per entry, not per track.
    const TrackEntry entry = player.state.setAnimation(0, "turn", GetParam().loop);
    for (int i = 0; i < GetParam().steps; ++i) {
        player.advance(GetParam().step);
    }
    EXPECT_EQ(entry.complete().count(), GetParam().completions);
}

// For the one-second "turn", looping completions are the whole seconds played: 14 × 0.25 = 3.5 s
// gives 3, a single step of 2.5 s gives 2, and 3 × 0.3 = 0.9 s gives 0. Without looping the count
// stops at 1 however far time runs.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    testing::Values(LoopCase{"looping_small_steps", true, 0.25, 14, 3},
                    LoopCase{"looping_ending_exactly_on_a_loop", true, 0.5, 8, 4},
                    LoopCase{"looping_one_step_over_two_loops", true, 2.5, 1, 2},
                    LoopCase{"looping_not_yet_at_the_end", true, 0.3, 3, 0},
                    LoopCase{"once_small_steps", false, 0.25, 14, 1},
                    LoopCase{"once_one_long_step", false, 5, 1, 1}),
    [](const testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

TEST_F(AnimationStateTest, FinishedAnimationHoldsItsLastPose) {
    Player player(m_data);
    player.state.setAnimation(0, "slide", false);
    // Passes the end at 2 s within a step. The next advance checks that the pose stays put long
    // afterwards.
    player.advance(2.5);
    player.advance(10);
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.x, 4);
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.y, -2);
}

TEST_F(AnimationStateTest, LoopingAnimationWrapsAround) {
    Player player(m_data);
    player.state.setAnimation(0, "turn", true);
    // Two whole loops and a quarter of the third, hence 25°.
    player.advance(2.25);
    EXPECT_NEAR(player.rotation(), 25, 1e-3f);
}

TEST_F(AnimationStateTest, ReplacedOrClearedEntryNeverCompletes) {
    Player player(m_data);
    const TrackEntry first = player.state.setAnimation(0, "turn", true);
    player.advance(1.5);
    ASSERT_EQ(first.complete().count(), 1u);
    const TrackEntry second = player.state.setAnimation(0, "turn", true);
    // Three loops for the new entry. The replaced one would have reached 4 by now had it kept
    // counting, but stays at 1.
    player.advance(3);
    EXPECT_FALSE(first.isCurrent());
    EXPECT_EQ(first.complete().count(), 1u) << "nothing more once replaced";
    EXPECT_EQ(second.complete().count(), 3u);

    player.state.clearTrack(0);
    // Time still runs on the emptied track, yet the old handle can be asked for its count, which
    // stays at 3.
    player.advance(3);
    EXPECT_EQ(second.complete().count(), 3u);
    EXPECT_FALSE(player.state.current(0));
}

TEST_F(AnimationStateTest, EventsFireAsTheAnimationPassesThem) {
    Player player(m_data);
    std::vector<std::string> heard;
    const TrackEntry entry = player.state.setAnimation(0, "turn", true);
    entry.onEvent().add([&](const std::string& name) { heard.push_back(name); });
    // The listener was added after setAnimation, so hearing "start" shows that an event at time 0
    // fires on the first advance, even one of zero length, and not when the entry is set.
    player.advance(0);
    player.advance(0.4);
    // From 0.4 to 0.8 s, passing "half" at 0.5 s.
    player.advance(0.4);
    player.advance(0.4); // past the end: the second loop starts
    EXPECT_THAT(heard, testing::ElementsAre("start", "half", "start"));
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackChangesNothing) {
    Player player(m_data);
    const TrackEntry playing = player.state.setAnimation(0, "turn", true);
    const TrackEntry unknown = player.state.setAnimation(0, "moonwalk", true);
    // Tracks count from 0, so kMaxTracks is the first index out of range. Both refused calls
    // return an entry that tests false and leave track 0 as it was.
    const TrackEntry offTrack = player.state.setAnimation(AnimationState::kMaxTracks, "turn", true);
    EXPECT_FALSE(unknown);
    EXPECT_FALSE(offTrack);
    EXPECT_TRUE(playing.isCurrent());
    EXPECT_TRUE(player.state.current(0) == playing);
}

// "slide" keys only the root's position and "turn" only its rotation, so at 0.5 s both results
// show: x = 1 from track 0 and 50° from track 1.
TEST_F(AnimationStateTest, HigherTrackWinsWhereBothKey) {
    Player player(m_data);
    player.state.setAnimation(0, "slide", true);
    player.state.setAnimation(1, "turn", true);
    player.advance(0.5);
    EXPECT_FLOAT_EQ(player.rotation(), 50);
    EXPECT_FLOAT_EQ(player.skeleton.bones()[0].position.x, 1) << "track 0 still slides";
}

} // namespace
