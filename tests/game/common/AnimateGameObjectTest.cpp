/*
 * Checks the scale, rotation and transition animations of a scene object, and how playing and
 * pausing act on them. The tween is made while the first frames run, so a test sets its fields
 * after animate returns and before it calls frames. With a duration of 0.5 s, a leg takes about 30
 * frames, and the tests run 60 where the animation has to be finished.
 */
#include "game/common/AnimateGameObject.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <gmock/gmock.h>

using namespace engine;
using game::AnimateGameObject;
using Type = AnimateGameObject::TypeAnimation;

namespace {

class AnimateGameObjectTest : public testing_support::EngineTest {
protected:
    AnimateGameObject& animate(Type type) {
        GameObject& o = object("lever");
        auto& a = o.addComponent<AnimateGameObject>();
        a.typeAnimation = type;
        a.duration = 0.5f;
        // Linear easing makes the values midway through a tween predictable.
        a.ease = Ease::Linear;
        return a;
    }
    static float scaleOf(const AnimateGameObject& a) { return a.transform().localScale().x; }
};

TEST_F(AnimateGameObjectTest, AScaleAnimationGrowsToItsTarget) {
    auto& a = animate(Type::Scale);
    frames(60);
    EXPECT_FLOAT_EQ(scaleOf(a), 1.5f);
}

TEST_F(AnimateGameObjectTest, ARotationTurnsByItsRangeTheInvertedWayWhenAsked) {
    auto& a = animate(Type::Rotation);
    a.rotationRange = 90;
    a.invertedInit = true;
    frames(60);
    // A turn of 90 the inverted way is -90, which reads as 270 in Euler angles.
    EXPECT_NEAR(a.transform().eulerAngles().z, 270, 1e-3);
}

TEST_F(AnimateGameObjectTest, ATransitionSwingsAroundWhereItStarted) {
    auto& a = animate(Type::Transition);
    a.transform().setPosition({3, 0, 0});
    a.transitionRange = 2;
    a.repeat = true;
    a.infinite = true;
    a.loopType = LoopType::Yoyo;
    // Both start outside the swing, so the first frame replaces them.
    float low = 100;
    float high = -100;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        low = std::min(low, a.transform().position().x);
        high = std::max(high, a.transform().position().x);
    }
    // The range is the full width of the swing, half of it on each side of the start: 3 - 1 = 2
    // and 3 + 1 = 4.
    EXPECT_NEAR(low, 2, 1e-3);
    EXPECT_NEAR(high, 4, 1e-3);
}

TEST_F(AnimateGameObjectTest, APausedStartWaitsAndPlayAfterPauseBeginsAgain) {
    auto& a = animate(Type::Scale);
    a.playInit = false;
    a.Play(); // before the tween exists: nothing to play
    frames(60);
    EXPECT_FLOAT_EQ(scaleOf(a), 1.0f) << "made paused";

    a.Play();
    // 16 of about 30 frames take the scale from 1 to roughly 1.27, well inside the two bounds.
    frames(16);
    const float halfway = scaleOf(a);
    EXPECT_GT(halfway, 1.1f);
    EXPECT_LT(halfway, 1.4f);
    a.Pause();
    frames(30);
    EXPECT_FLOAT_EQ(scaleOf(a), halfway) << "paused where it was";

    a.Play();
    frames(1);
    // One frame from the start adds 0.5 / 30, about 1.02. Going on from the pause would give more
    // than the halfway value.
    EXPECT_LT(scaleOf(a), 1.05f) << "Play restarts from the beginning, not from the pause";
    frames(60);
    EXPECT_FLOAT_EQ(scaleOf(a), 1.5f);
    a.Play();
    frames(60);
    EXPECT_FLOAT_EQ(scaleOf(a), 1.5f) << "kept when done, so it can be played again";
}

TEST_F(AnimateGameObjectTest, APausedTransitionStillMakesItsFirstHalfLeg) {
    auto& a = animate(Type::Transition);
    a.transitionRange = 2;
    // This holds back the swing but not the leg that leads into it: half of the range of 2 still
    // moves y from 0 to 1.
    a.playInit = false;
    a.localAnimation = true;
    a.transitionOrientation = AnimateGameObject::OrientationType::Y;
    frames(120);
    EXPECT_NEAR(a.transform().localPosition().y, 1, 1e-3) << "then stands paused at the end";
}

} // namespace
