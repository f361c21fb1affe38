#include "TweenFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

using tween_testing::TweenTest;

// --- loops ---

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> loopEnds; // the value at the end of each loop, 0.1 s each
};

// A tween from 2 to 6 over 0.1 s (6 frames), linear.
const LoopCase kLoopCases[] = {
    {"Restart", LoopType::Restart, 3, {6, 6, 6}},
    {"Yoyo", LoopType::Yoyo, 4, {6, 2, 6, 2}},
    {"YoyoOdd", LoopType::Yoyo, 3, {6, 2, 6}},
    {"Incremental", LoopType::Incremental, 3, {6, 10, 14}},
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, EndEachLoopWhereTheLoopTypeSays) {
    const LoopCase& c = GetParam();
    value = 2;
    std::vector<float> atLoopEnds;
    int completions = 0;
    const Tween tween = Tweens::to(owner, value, 6, 0.1f)
                            .ease(Ease::Linear)
                            .loops(c.loops, c.type)
                            .onLoopComplete([&] { atLoopEnds.push_back(value); })
                            .onComplete([&] { ++completions; });
    frames(3);
    EXPECT_FLOAT_EQ(value, 2 + 4 * 0.5f) << "halfway through the first loop";
    frames(6 * c.loops);
    EXPECT_THAT(atLoopEnds, ElementsAreArray(c.loopEnds));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.loopEnds.back()) << "exactly";
    EXPECT_FALSE(tween.isActive());
}

TEST_P(TweenLoops, MidLoopValuesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    value = 2;
    Tweens::to(owner, value, 6, 0.1f).ease(Ease::InQuad).loops(c.loops, c.type);
    frames(6 + 2); // a third into the second loop
    const float forwards = 2 + 4 / 9.0f;
    const float expected = c.type == LoopType::Restart ? forwards
                           : c.type == LoopType::Yoyo  ? 2 + 16 / 9.0f // the curve backwards
                                                       : forwards + 4;
    EXPECT_NEAR(value, expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Types, TweenLoops, testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, LoopsForEverUntilKilled) {
    int loops = 0;
    const Tween tween =
        Tweens::to(owner, value, 1, 0.1f).loops(-1, LoopType::Yoyo).onLoopComplete([&] {
            ++loops;
        });
    frames(6 * 20);
    EXPECT_EQ(loops, 20);
    EXPECT_TRUE(tween.isPlaying());
    tween.complete();
    EXPECT_TRUE(tween.isPlaying()) << "a tween without an end cannot be completed";
    tween.kill();
    EXPECT_FALSE(tween);
}

// --- delay, restart, pause ---

TEST_F(TweenTest, DelayCountsOnceAndAgainAfterARestart) {
    const Tween tween =
        Tweens::to(owner, value, 6, 0.1f).ease(Ease::Linear).delay(0.05f).loops(2).autoKill(false);
    frames(3);
    EXPECT_EQ(value, 0) << "still waiting";
    EXPECT_FLOAT_EQ(tween.elapsed(), 0);
    frames(3);
    EXPECT_FLOAT_EQ(value, 3);
    frames(6);
    EXPECT_FLOAT_EQ(value, 3) << "the second loop has no delay";
    frames(3);
    EXPECT_TRUE(tween.isComplete());
    EXPECT_TRUE(tween.isActive()) << "kept: auto-kill is off";
    EXPECT_FALSE(tween.isPlaying());
    EXPECT_FLOAT_EQ(tween.elapsed(), 0.2f);

    tween.restart();
    EXPECT_EQ(value, 0) << "back at the start at once";
    EXPECT_TRUE(tween.isPlaying());
    frames(3);
    EXPECT_EQ(value, 0) << "the delay again";
    frames(3);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenTest, PauseThenPlayKeepsThePlaceAndRestartGoesBack) {
    const Tween tween = Tweens::to(owner, value, 6, 0.1f).ease(Ease::Linear);
    frames(2);
    tween.pause();
    EXPECT_FALSE(tween.isPlaying());
    const float paused = value;
    frames(10);
    EXPECT_EQ(value, paused);
    EXPECT_NEAR(tween.elapsed(), 2 / 60.0f, 1e-6f);
    tween.play();
    frames(1);
    EXPECT_FLOAT_EQ(value, 3) << "one frame on from where it paused";
    tween.restart();
    EXPECT_EQ(value, 0);
    frames(1);
    EXPECT_FLOAT_EQ(value, 1);
}

// --- ending ---

TEST_F(TweenTest, KillEndsWithoutTheCallbackAndCompleteJumpsToTheEndWithIt) {
    int killedCalls = 0;
    int completedCalls = 0;
    float other = 0;
    const Tween killed = Tweens::to(owner, value, 6, 1).onComplete([&] { ++killedCalls; });
    const Tween completed = Tweens::to(owner, other, 6, 1).onComplete([&] { ++completedCalls; });
    frames(2);
    const float before = value;
    killed.kill();
    completed.complete();
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(other, 6);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(completed) << "auto-kill ends it on completion";
    frames(60);
    EXPECT_EQ(value, before) << "a killed tween stays where it was";
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(TweenTest, CompletingBeforeTheFirstStepReadsTheStartAndLandsOnTheEnd) {
    value = 4;
    const Tween tween =
        Tweens::to(owner, value, 8, 1).loops(3, LoopType::Incremental).autoKill(false);
    tween.complete();
    EXPECT_EQ(value, 4 + 3 * 4);
    EXPECT_TRUE(tween.isComplete());
    tween.restart();
    EXPECT_EQ(value, 4);
}

TEST_F(TweenTest, KillAndCompleteFindTweensByIdAndTarget) {
    GameObject& other = object("other");
    float a = 0, b = 0, c = 0, d = 0;
    Tweens::to(owner, a, 1, 1).id(7);
    Tweens::to(owner, b, 1, 1).id("glow");
    Tweens::to(other, c, 1, 1);
    Tweens::to(other, d, 1, 1).target(owner);
    EXPECT_EQ(Tweens::kill(8), 0);
    EXPECT_EQ(Tweens::complete(7), 1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(Tweens::kill("glow"), 1);
    EXPECT_EQ(Tweens::kill("glow"), 0);
    EXPECT_EQ(Tweens::complete(owner), 1) << "the tween whose target was set to it";
    EXPECT_EQ(d, 1);
    EXPECT_EQ(Tweens::kill(other), 1);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

// --- callbacks change tweens while the frame runs ---

TEST_F(TweenTest, ACallbackMayRestartItsOwnTween) {
    int completions = 0;
    Tween tween;
    tween = Tweens::to(owner, value, 6, 0.1f).ease(Ease::Linear).onComplete([&] {
        if (++completions < 3) {
            tween.restart();
        }
    });
    frames(6 * 3 + 5);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(tween) << "the last completion was not restarted, so auto-kill ended it";
    EXPECT_EQ(value, 6);
}

TEST_F(TweenTest, CallbacksMayKillMakeAndReplaceTweensMidFrame) {
    float a = 0, b = 0, made = 0;
    std::vector<std::string> calls;
    Tween second = Tweens::to(owner, b, 1, 0.5f);
    Tween first;
    first = Tweens::to(owner, a, 1, 0.1f)
                .onLoopComplete([&] {
                    calls.push_back("loop");
                    first.onLoopComplete([&] { calls.push_back("replaced"); });
                    second.kill();
                    first.kill();
                    Tweens::to(owner, made, 1, 0.1f).onComplete([&] { calls.push_back("made"); });
                })
                .onComplete([&] { calls.push_back("never: killed in its loop callback"); });
    frames(6);
    EXPECT_THAT(calls, ElementsAre("loop"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    frames(6);
    EXPECT_THAT(calls, ElementsAre("loop", "made"));
    EXPECT_EQ(made, 1);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    Tween tween;
    int sets = 0;
    tween = Tweens::to(
        owner, [] { return 0.0f; },
        [&](float) {
            ++sets;
            tween.kill();
        },
        1, 1);
    frames(3);
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(tween);
}

// --- time ---

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensWhileRealTimeOnesGoOn) {
    float real = 0;
    Tweens::to(owner, value, 6, 0.1f).ease(Ease::Linear);
    const Tween realTween = Tweens::to(owner, real, 6, 0.1f).ease(Ease::Linear).realTime();
    frames(2);
    time().setTimeScale(0);
    frames(2);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_FLOAT_EQ(real, 4);
    time().setTimeScale(1);
    frames(1);
    EXPECT_FLOAT_EQ(value, 3);
    realTween.realTime(false);
    frames(1);
    EXPECT_FLOAT_EQ(real, 6) << "switching clocks keeps the place";
}

// --- owners ---

TEST_F(TweenTest, ATweenWhoseOwnerIsDestroyedEndsQuietly) {
    GameObject& doomed = object("doomed");
    Transform& transform = doomed.transform();
    int calls = 0;
    const Tween moving = Tweens::move(transform, Vec3(5), 1).onComplete([&] { ++calls; });
    const Tween fading = Tweens::to(
        doomed, [] { return 0.0f; }, [&](float) { ++calls; }, 1, 1);
    frames(2);
    const int before = calls;
    world().destroy(doomed);
    frames(1); // the object goes at the end of this frame
    frames(1);
    EXPECT_FALSE(moving);
    EXPECT_FALSE(fading);
    EXPECT_EQ(calls, before + 1) << "the setter ran in the frame before the object went, not after";
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(TweenTest, AnOwnerDestroyedAtOnceBySetterCodeIsNotTouchedAfterwards) {
    GameObject& doomed = object("doomed");
    const Ref<GameObject> handle(doomed);
    Tweens::to(
        owner, [] { return 0.0f; },
        [&](float) {
            if (handle) {
                world().destroyImmediate(*handle);
            }
        },
        1, 1);
    const Tween after = Tweens::scale(doomed.transform(), 3.0f, 1);
    frames(2);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(after);
}

// --- bad values ---

struct BadCase {
    const char* name;
    std::function<Tween(GameObject&, float&)> make;
};

const BadCase kBadCases[] = {
    {"NegativeDuration",
     [](GameObject& o, float& v) {
         return Tweens::to(o, v, 1, -1);
     }},
    {"NegativeDelay",
     [](GameObject& o, float& v) {
         return Tweens::to(o, v, 1, 0.1f).delay(-2);
     }},
    {"NoLoops",
     [](GameObject& o, float& v) {
         return Tweens::to(o, v, 1, 0.1f).loops(0);
     }},
    {"EndlessLoopsOfNothing",
     [](GameObject& o, float& v) {
         return Tweens::to(o, v, 1, 0).loops(-1);
     }},
    {"NoSetter",
     [](GameObject& o, float&) {
         return Tweens::to(
             o, [] { return 0.0f; }, nullptr, 1, 1);
     }},
    {"PunchWithoutVibration",
     [](GameObject& o, float&) {
         return Tweens::punchScale(o.transform(), Vec3(1), 0.1f, 0);
     }},
    {"PunchElasticityAboveOne",
     [](GameObject& o, float&) {
         return Tweens::punchScale(o.transform(), Vec3(1), 0.1f, 2, 3);
     }},
};

class TweenBadValues : public TweenTest, public testing::WithParamInterface<BadCase> {};

TEST_P(TweenBadValues, AreLoggedAndNeverLoopForEver) {
    const Tween tween = GetParam().make(owner, value);
    EXPECT_EQ(takeErrors().size(), 1u);
    frames(30);
    EXPECT_FALSE(tween) << "it plays out, or was never made";
}

INSTANTIATE_TEST_SUITE_P(Refused, TweenBadValues, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ANoneHandleDoesNothing) {
    const Tween none;
    EXPECT_FALSE(none);
    none.ease(Ease::Linear).delay(1).pause();
    none.complete();
    EXPECT_FALSE(none.isPlaying());
    EXPECT_EQ(none.elapsed(), 0);
    const Tween ended = Tweens::to(owner, value, 1, 0);
    frames(1);
    EXPECT_FALSE(ended);
    const Tween reused = Tweens::to(owner, value, 1, 1);
    EXPECT_EQ(reused.index(), ended.index()) << "the slot is reused";
    EXPECT_FALSE(ended) << "by a new generation, which the old handle is not";
}

} // namespace
