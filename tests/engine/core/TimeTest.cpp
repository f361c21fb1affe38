#include "engine/core/Time.h"

#include <gtest/gtest.h>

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
    EXPECT_NEAR(time.time(), 0.15, 1e-6);
    EXPECT_NEAR(time.unscaledTime(), 0.3, 1e-6);
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_NEAR(time.unscaledDeltaTime(), 0.1, 1e-6);
}

TEST(TimeTest, AStallAdvancesTheGameByTheMaximumOnly) {
    Time time;
    time.beginFrame(3.0);
    EXPECT_FLOAT_EQ(time.deltaTime(), time.maximumDeltaTime());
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

} // namespace
