/*
 * Drives a frame clock by hand, passing beginFrame the seconds a frame took, and reads back scaled
 * and unscaled time. takeFixedSteps then tells how many fixed steps the scaled time has made due,
 * so it follows beginFrame in each frame.
 */
#include "engine/core/Time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using engine::Time;

namespace {

TEST(TimeTest, ScaledTimeStretchesAndFreezesRealTimeDoesNot) {
    Time time;
    time.beginFrame(0.1);
    time.setTimeScale(0.5f);
    time.beginFrame(0.1);
    time.setTimeScale(0);
    time.beginFrame(0.1);
    EXPECT_EQ(time.frameCount(), 3u);
    // The scale set before a frame begins is the one that frame uses: 0.1 + 0.05 + 0 = 0.15.
    EXPECT_NEAR(time.time(), 0.15, 1e-6);
    EXPECT_NEAR(time.unscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_NEAR(time.unscaledDeltaTime(), 0.1, 1e-6);
}

TEST(TimeTest, AStallAdvancesTheGameByTheMaximumOnly) {
    Time time;
    time.beginFrame(3.0);
    EXPECT_FLOAT_EQ(time.deltaTime(), time.maximumDeltaTime());
    // The cap applies to unscaled time as well, so neither clock jumps by the full 3 seconds.
    EXPECT_FLOAT_EQ(time.unscaledTime(), time.maximumDeltaTime());
}

TEST(TimeTest, FixedStepsFollowScaledTimeWithoutDrift) {
    Time time;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        time.beginFrame(1.0 / 60.0);
        steps += time.takeFixedSteps();
    }
    EXPECT_EQ(steps, 600) << "one step a frame when the frame time equals the fixed step";

    time.setTimeScale(0.5f);
    steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        time.beginFrame(1.0 / 60.0);
        steps += time.takeFixedSteps();
    }
    // At half scale a frame adds half a fixed step, so a step falls due every second frame: 60 / 2
    // = 30.
    EXPECT_EQ(steps, 30);
}

TEST(TimeTest, DeltaTimeIsTheFixedStepInsideAFixedStep) {
    Time time;
    time.beginFrame(0.05);
    time.setInFixedStep(true);
    EXPECT_FLOAT_EQ(time.deltaTime(), time.fixedDeltaTime());
    time.setInFixedStep(false);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
}

TEST(TimeTest, TimeScalesOutsideZeroToTheMaximumAreRefusedAndChangeNothing) {
    Time time;
    ASSERT_TRUE(time.setTimeScale(0.5));
    // 1e39 is finite as a double but too large for a float, and NaN is neither below zero nor
    // above the maximum, so a check for those two alone would let it in.
    for (const double refused : {-1.0, -0.0001, 100.5, 1e9, 1e39, HUGE_VAL, -HUGE_VAL,
                                 std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(time.setTimeScale(refused)) << refused;
        EXPECT_EQ(time.timeScale(), 0.5f) << refused;
    }
    EXPECT_TRUE(time.setTimeScale(0));
    EXPECT_TRUE(time.setTimeScale(Time::kMaximumTimeScale));
    EXPECT_EQ(time.timeScale(), 100.0f);
}

TEST(TimeTest, AFrameTakesAtMostTheCappedFixedStepsAndDropsTheTimeBeyond) {
    Time time;
    ASSERT_TRUE(time.setTimeScale(Time::kMaximumTimeScale));
    time.beginFrame(10.0);
    EXPECT_EQ(time.takeFixedSteps(), Time::kMaximumFixedSteps);
    ASSERT_TRUE(time.setTimeScale(1));
    time.beginFrame(1.0 / 60.0);
    EXPECT_EQ(time.takeFixedSteps(), 1) << "the capped frame's excess is dropped, not owed";
}

TEST(TimeTest, AFrameOfNoNumberAdvancesNothing) {
    Time time;
    time.beginFrame(std::numeric_limits<double>::quiet_NaN());
    // A single NaN added to a running total would make it NaN for good.
    EXPECT_EQ(time.unscaledTime(), 0.0f);
    EXPECT_EQ(time.takeFixedSteps(), 0);
}

} // namespace
