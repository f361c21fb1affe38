/*
 * Plays tweens on a running engine a known number of frames at a time and checks the value, the
 * callbacks and the handle after each stretch. A frame lasts 1/60 s, so 0.1 s is 6 frames and 0.5
 * s is 30. Tables of cases feed the parameterized suites for loops, curves, mid-loop changes and
 * bad arguments, while the single tests cover ordering, clocks and lifetimes. The tests share the
 * fixture's owner and its float. Where a callback needs its own tween, the handle is declared
 * first and captured by reference, because it is assigned only after the lambda has been built.
 */
#include "TweenFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <tuple>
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
    // The loop callback reads value itself, so the list comes out right only if a loop's end is
    // written before its callback runs.
    const Tween tween = Tweens::to(owner, value, 6, 0.1f)
                            .ease(Ease::Linear)
                            .loops(c.loops, c.type)
                            .onLoopComplete([&] { atLoopEnds.push_back(value); })
                            .onComplete([&] { ++completions; });
    // Three of the six frames give 2 + 4 * 0.5 = 4. The 6 * loops frames after that run three
    // frames past the end, so a second completion or a late write would show up below.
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
    // Two of six frames is a third, and InQuad squares it: 2 + 4 * 1/9 = 2.44. Yoyo evaluates the
    // curve at 1 - 1/3, giving 2 + 4 * 4/9 = 3.78, and incremental adds one whole change of 4,
    // giving 6.44. A curve that is not symmetric is needed here: with a linear one, running it
    // backwards and mirroring its result would look the same.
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
    // 120 frames hold exactly twenty loops of 6, so the twentieth callback falls in the last frame
    // run.
    frames(6 * 20);
    EXPECT_EQ(loops, 20);
    EXPECT_TRUE(tween.isPlaying());
    // Completing jumps to the end of the last loop, and with -1 loops there is no last one. The
    // call has to leave the tween playing, and only kill() stops it.
    tween.complete();
    EXPECT_TRUE(tween.isPlaying()) << "a tween without an end cannot be completed";
    tween.kill();
    EXPECT_FALSE(tween);
}

// --- every frame of every loop ---

struct CurveCase {
    const char* name;
    Ease ease;
    EaseShape shape;
};

const CurveCase kCurveCases[] = {
    {"Linear", Ease::Linear, {}},
    {"OutQuad", Ease::OutQuad, {}},
    {"InOutSine", Ease::InOutSine, {}},
    {"OutBackFarOver", Ease::OutBack, {3, 0}},
    {"OutElasticShaped", Ease::OutElastic, {1.2f, 0.4f}},
    {"InOutBounce", Ease::InOutBounce, {}},
    {"ThreeFlashes", Ease::Flash, {3, 0}},
};

const LoopType kLoopTypes[] = {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental};

class TweenCurves : public TweenTest,
                    public testing::WithParamInterface<std::tuple<CurveCase, LoopType>> {};

// What the documented behaviour gives at frame n after the tween was made, for a loop of
// `perLoop` frames: a frame on a loop's end shows that end, yoyo loops run the curve
// backwards every other loop, incremental loops add one change per loop.
float expectedAt(int n, int perLoop, const CurveCase& c, LoopType type, float from, float end) {
    // A frame on a boundary belongs to the loop that ends there, not to the one about to begin.
    // With 15 frames a loop, n = 15 gives loop 0 and fraction 1, while n = 16 gives loop 1 and
    // fraction 1/15.
    const int loop = n % perLoop == 0 ? n / perLoop - 1 : n / perLoop;
    const float fraction = static_cast<float>(n - loop * perLoop) / static_cast<float>(perLoop);
    const bool backwards = type == LoopType::Yoyo && loop % 2 == 1;
    // Going backwards changes the input of the curve, not its result. A third into a yoyo return,
    // OutQuad is read at 2/3 and gives 8/9; one minus its value at 1/3 would give 4/9.
    const float eased = evaluateEase(c.ease, backwards ? 1 - fraction : fraction, c.shape);
    // Whole changes already made count as 1 each, so k may pass 1. At the end of the third
    // incremental loop k = 2 + 1 = 3, and the blend below gives 2 * (1 - 3) + 6 * 3 = 14.
    const float k = type == LoopType::Incremental ? static_cast<float>(loop) + eased : eased;
    // Weighting both ends, instead of adding a scaled difference to the start, gives precisely
    // `from` at k = 0 and `end` at k = 1. The exact comparison after the last frame depends on
    // that.
    return from * (1 - k) + end * k;
}

TEST_P(TweenCurves, EveryFrameOfEveryLoopFollowsTheCurve) {
    const auto& [c, type] = GetParam();
    constexpr int kPerLoop = 15; // 0.25 s
    constexpr int kLoops = 3;
    value = 2;
    const Tween tween =
        Tweens::to(owner, value, 6, 0.25f).ease(c.ease, c.shape).loops(kLoops, type);
    for (int n = 1; n <= kPerLoop * kLoops; ++n) {
        frames(1);
        ASSERT_NEAR(value, expectedAt(n, kPerLoop, c, type, 2, 6), 1e-4f) << "frame " << n;
    }
    // The frames on the way may differ by rounding, but the last one may not. The formula is used
    // because the end depends on the loop type: three loops finish on 6 for restart and yoyo, and
    // on 14 for incremental.
    EXPECT_EQ(value, expectedAt(kPerLoop * kLoops, kPerLoop, c, type, 2, 6)) << "exactly";
    EXPECT_FALSE(tween);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenCurves,
                         testing::Combine(testing::ValuesIn(kCurveCases),
                                          testing::ValuesIn(kLoopTypes)),
                         [](const auto& info) {
                             const LoopType type = std::get<1>(info.param);
                             // Each curve is paired with three loop types, so the curve's name
                             // alone would repeat, and test names within a suite have to be
                             // unique.
                             return std::string(std::get<0>(info.param).name) +
                                    (type == LoopType::Restart ? "Restart"
                                     : type == LoopType::Yoyo  ? "Yoyo"
                                                               : "Incremental");
                         });

// --- changes in the middle of a loop ---

// A linear tween from 0 to 10 over 30 frames, four loops; the change comes after `at` frames
// and `next` is the value one frame later.
struct MidLoopCase {
    const char* name;
    int at;
    std::function<void(const Tween&)> change;
    float next;
};

constexpr float kPerFrame = 10 / 30.0f;

// At frame 40 the tween is 10 frames into its second loop, so the next frame is the 11th of that
// loop. Switching to yoyo reads the loop as a return, 10 - 11/3 = 6.33, and switching to
// incremental puts it on top of the first, 10 + 11/3 = 13.67. A new ease is applied to the
// progress already made: 10 * (11/30)^2 = 1.34. A delay of 5 frames set after the start takes
// those frames back out, leaving 11 - 5 = 6. Cutting the loops to one, already played, ends the
// tween on 10.
const MidLoopCase kMidLoopCases[] = {
    {"Nothing", 10, [](const Tween&) {}, 11 * kPerFrame},
    {"Ease", 10, [](const Tween& t) { t.ease(Ease::InQuad); }, 10 * (11 / 30.0f) * (11 / 30.0f)},
    {"Pause", 10, [](const Tween& t) { t.pause(); }, 10 * kPerFrame},
    {"Restart", 10, [](const Tween& t) { t.restart(); }, 1 * kPerFrame},
    {"Kill", 10, [](const Tween& t) { t.kill(); }, 10 * kPerFrame},
    {"Complete", 10, [](const Tween& t) { t.complete(); }, 10},
    {"DelayAfterTheStart", 10, [](const Tween& t) { t.delay(5 / 60.0f); }, 6 * kPerFrame},
    {"YoyoInTheSecondLoop", 40, [](const Tween& t) { t.loops(4, LoopType::Yoyo); },
     10 - 11 * kPerFrame},
    {"IncrementalInTheSecondLoop", 40, [](const Tween& t) { t.loops(4, LoopType::Incremental); },
     10 + 11 * kPerFrame},
    {"FewerLoopsEndIt", 40, [](const Tween& t) { t.loops(1); }, 10},
};

class TweenMidLoop : public TweenTest, public testing::WithParamInterface<MidLoopCase> {};

TEST_P(TweenMidLoop, TakesEffectAtTheNextFrame) {
    const MidLoopCase& c = GetParam();
    const Tween tween = Tweens::to(owner, value, 10, 0.5f).ease(Ease::Linear).loops(4);
    frames(c.at);
    // Loops restart unless a type is given, so frame 40 shows the same 3.33 as frame 10. Checking
    // it first makes sure that a wrong result below comes from the change.
    ASSERT_NEAR(value, static_cast<float>(c.at % 30) * kPerFrame, 1e-4f);
    c.change(tween);
    frames(1);
    EXPECT_NEAR(value, c.next, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Changes, TweenMidLoop, testing::ValuesIn(kMidLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same changes made by a setter that runs earlier in the frame's pass than the tween it
// changes: the later tween sees them in that very frame.
struct InPassCase {
    const char* name;
    std::function<void(const Tween&)> change;
    float sameFrame; // the later tween's value in the frame of the change, 10 frames in
};

// Nine frames have been written when the change arrives. Pausing or killing therefore leaves 9/3 =
// 3, and completing shows 10 at once. A restart shows 0 and not 1/3, since the frame of the
// restart does not also advance the tween.
const InPassCase kInPassCases[] = {
    {"Nothing", [](const Tween&) {}, 10 * kPerFrame},
    {"Pause", [](const Tween& t) { t.pause(); }, 9 * kPerFrame},
    {"Kill", [](const Tween& t) { t.kill(); }, 9 * kPerFrame},
    {"Restart", [](const Tween& t) { t.restart(); }, 0},
    {"Complete", [](const Tween& t) { t.complete(); }, 10},
};

class TweenChangedInThePass : public TweenTest, public testing::WithParamInterface<InPassCase> {};

TEST_P(TweenChangedInThePass, BeforeItsStepSeesTheChangeInThatFrame) {
    const InPassCase& c = GetParam();
    // The tween that makes the change is created first and so steps first. The handle is still
    // empty when the lambda captures it by reference, and is filled in well before the tenth set.
    Tween later;
    int sets = 0;
    Tweens::to(
        owner, [] { return 0.0f; },
        [&](float) {
            // The setter runs once a frame, so its tenth call falls in the frame after the nine
            // checked below.
            if (++sets == 10) {
                c.change(later);
            }
        },
        1, 1);
    later = Tweens::to(owner, value, 10, 0.5f).ease(Ease::Linear).loops(4);
    frames(9);
    ASSERT_NEAR(value, 9 * kPerFrame, 1e-4f);
    frames(1);
    EXPECT_NEAR(value, c.sameFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Changes, TweenChangedInThePass, testing::ValuesIn(kInPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- delay, restart, pause ---

TEST_F(TweenTest, DelayCountsOnceAndAgainAfterARestart) {
    // The delay is 3 frames and each loop 6. Frame 6 is halfway through the first loop and frame
    // 12 halfway through the second, both on 3; a delay repeated for each loop would leave frame
    // 12 at the start of the second. The end comes at frame 15, with 0.2 s elapsed, because the
    // delay is not counted.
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

    // Auto-kill is off, so the finished tween still has its slot and can run again. Restarting
    // writes the start value immediately, without waiting for a frame.
    tween.restart();
    EXPECT_EQ(value, 0) << "back at the start at once";
    EXPECT_TRUE(tween.isPlaying());
    frames(3);
    EXPECT_EQ(value, 0) << "the delay again";
    frames(3);
    EXPECT_FLOAT_EQ(value, 3);
}

TEST_F(TweenTest, PauseThenPlayKeepsThePlaceAndRestartGoesBack) {
    // A linear run from 0 to 6 in 6 frames moves by 1 a frame, so each value below is also the
    // number of frames played.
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
    // Both calls act between frames: the end value, the callback and the state of the handles are
    // checked before another frame runs.
    killed.kill();
    completed.complete();
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(other, 6);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(completed) << "auto-kill ends it on completion";
    // Sixty frames cover the whole second both tweens would have lasted, so one still running
    // would move its value or call back by then.
    frames(60);
    EXPECT_EQ(value, before) << "a killed tween stays where it was";
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(TweenTest, CompletingBeforeTheFirstStepReadsTheStartAndLandsOnTheEnd) {
    value = 4;
    const Tween tween =
        Tweens::to(owner, value, 8, 1).loops(3, LoopType::Incremental).autoKill(false);
    // No frame has run, so the start of 4 has not been read yet. Completing must read it first, or
    // the end would be worked out from a wrong start: three incremental loops of 8 - 4 give 4 + 12
    // = 16.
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
    // The owner is the target unless another is set. This tween belongs to `other` but is found
    // through `owner`, which is why completing by `owner` below finds one match after the first
    // two tweens have gone.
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
    // Three runs of 6 frames and five to spare. A restart from the completion callback has to win
    // over the auto-kill due after that callback, or the count would stop at 1.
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
                    // This replaces the callback that is running right now. The lines after it
                    // still use the captures of the old one, so the old one has to stay alive
                    // until it returns.
                    first.onLoopComplete([&] { calls.push_back("replaced"); });
                    second.kill();
                    // The only loop has ended, so completion would come next. Killing the tween
                    // here must prevent it, and the tween made on the next line starts in the
                    // following frame and needs 6 frames of its own.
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
            // The tween ends while its own step is still on the stack. The step has to notice that
            // after the setter returns, and the two remaining frames must not call the setter
            // again.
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
    // Both tweens move by 1 a frame. The two frozen frames hold the scaled one at 2 while the
    // other goes on to 4, and the next frame makes them 3 and 5. Switching the second to scaled
    // time then adds one more frame, to 6, without a jump.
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
    const Tween plain = Tweens::to(doomed, value, 1, 1).ease(Ease::Linear);
    frames(2);
    // Only the setter has counted so far. The completion callback of the move shares the counter,
    // so the exact count at the end also shows that the callback never ran.
    const int before = calls;
    world().destroy(doomed);
    frames(1); // the object goes at the end of this frame
    const float last = value;
    frames(1);
    EXPECT_FALSE(moving);
    EXPECT_FALSE(fading);
    EXPECT_FALSE(plain);
    EXPECT_EQ(value, last) << "a plain float is not written once its owner has gone";
    EXPECT_EQ(calls, before + 1) << "the setter ran in the frame before the object went, not after";
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(TweenTest, AnOwnerDestroyedAtOnceBySetterCodeIsNotTouchedAfterwards) {
    GameObject& doomed = object("doomed");
    const Ref<GameObject> handle(doomed);
    Tweens::to(
        owner, [] { return 0.0f; },
        [&](float) {
            // The reference turns false once the object is destroyed, which keeps the second frame
            // from destroying it again. The scale tween comes later in the same pass, so its owner
            // disappears between the start of the pass and its step.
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

// A case may hand back a working tween with the bad value replaced, or an empty handle; the test
// accepts both. It asks for exactly one logged error and for nothing left running.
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
    // Thirty frames are far more than the 6 a 0.1 s tween needs. Endless loops of zero length are
    // the risky case: a step that tried to play them all would never return.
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
    // Even with no duration the tween waits for the next frame to end, and that frees its slot for
    // the one made below. An old handle has the same index as the new tween, so only the
    // generation tells them apart.
    const Tween ended = Tweens::to(owner, value, 1, 0);
    frames(1);
    EXPECT_FALSE(ended);
    const Tween reused = Tweens::to(owner, value, 1, 1);
    EXPECT_EQ(reused.index(), ended.index()) << "the slot is reused";
    EXPECT_FALSE(ended) << "by a new generation, which the old handle is not";
}

} // namespace
