/*
 * Checks waves that move or tilt an object as sines of one shared phase, progress, which grows
 * with the time played. Each test sets the component's fields before the first frame, runs frames
 * and compares the transform with the formula worked out from the phase the component itself
 * reports. Other tests cover what holds the phase still or restarts it: the work switch and the
 * distance to a target.
 */
#include "game/common/SenoidalAnimation.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace engine;
using game::SenoidalAnimation;
using testing_support::kFrameTime;

namespace {

class SenoidalAnimationTest : public testing_support::EngineTest {
protected:
    // The object is placed before the component is added, since the waves swing about that place.
    SenoidalAnimation& wave(Vec3 at = {3, 2, 0}) {
        GameObject& o = object("float");
        o.transform().setPosition(at);
        return o.addComponent<SenoidalAnimation>();
    }
    static Vec3 at(const SenoidalAnimation& s) { return s.transform().position(); }
};

TEST_F(SenoidalAnimationTest, ByDefaultItSwingsOneUnitEitherWayOnXOnceEveryTwoPi) {
    auto& s = wave();
    float low = 100;
    float high = -100;
    // 2π seconds and a little, so both extremes are passed.
    const int frames = static_cast<int>(std::ceil(2 * std::numbers::pi / kFrameTime)) + 1;
    for (int i = 0; i < frames; ++i) {
        // The local count hides the fixture's method of the same name, hence the explicit this.
        this->frames(1);
        low = std::min(low, at(s).x);
        high = std::max(high, at(s).x);
        EXPECT_FLOAT_EQ(at(s).y, 2) << "no y wave by default";
        ASSERT_NEAR(at(s).x, 3 + std::sin(s.progress), 1e-4) << "frame " << i;
    }
    EXPECT_NEAR(low, 2, 1e-3);
    EXPECT_NEAR(high, 4, 1e-3);
    EXPECT_NEAR(s.progress, frames * kFrameTime, 1e-4) << "the phase is the time played";
}

TEST_F(SenoidalAnimationTest, EachWaveHasItsOwnSpeedAndSize) {
    auto& s = wave({0, 0, 0});
    s.sinInY = true;
    s.factorOfX = 2;
    s.velocityInX = 3;
    s.factorOfY = 0.5f;
    s.velocityInY = 0.25f;
    frames(40);
    const float t = s.progress;
    EXPECT_NEAR(at(s).x, 2 * std::sin(3 * t), 1e-4);
    EXPECT_NEAR(at(s).y, 0.5f * std::sin(0.25f * t), 1e-4);
}

TEST_F(SenoidalAnimationTest, TheSwayIsAbsoluteAboutTheAngleItWokeWith) {
    GameObject& o = object("leaf");
    o.transform().setEulerAngles({30, 20, 10});
    auto& s = o.addComponent<SenoidalAnimation>();
    s.sinInX = false;
    s.sinInAngle = true;
    s.rangeOfAngle = 40;
    s.rps = 2;
    frames(20);
    const Vec3 angles = o.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 0, 1e-3) << "the tilts are replaced";
    EXPECT_NEAR(angles.y, 0, 1e-3);
    // rangeOfAngle is the whole swing, so 40 gives 20 either way about the starting 10, and rps
    // multiplies the phase directly.
    EXPECT_NEAR(angles.z, 10 + 20 * std::sin(2 * s.progress), 1e-3);
}

TEST_F(SenoidalAnimationTest, SwitchedOffItStaysPut) {
    auto& s = wave();
    s.work = false;
    frames(30);
    EXPECT_EQ(at(s), Vec3(3, 2, 0));
    EXPECT_FLOAT_EQ(s.progress, 0);
}

TEST_F(SenoidalAnimationTest, WithDistanceItStopsWhereItIsAndRestartsAtTheStartValue) {
    auto& s = wave({0, 0, 0});
    GameObject& finger = object("finger");
    finger.transform().setPosition({1, 1, 50}); // depth does not count
    s.activeWithDistance = true;
    s.minDistance = 2;
    s.startValueWithDistance = true;
    s.startValue = 1;
    s.target = Ref<Transform>(finger.transform());

    // The finger is about 1.41 away in x and y, inside the 2 allowed, so this frame sets the phase
    // to 1 and then adds its own time.
    frames(1);
    EXPECT_NEAR(s.progress, 1 + kFrameTime, 1e-5) << "coming near restarts at startValue";
    frames(29);
    const float phase = s.progress;
    EXPECT_NEAR(at(s).x, std::sin(phase), 1e-4);

    // This is at least 8 away wherever between -1 and 1 the wave has left the object.
    finger.transform().setPosition({9, 0, 0});
    frames(10);
    EXPECT_FLOAT_EQ(s.progress, phase) << "away: the waves stop";
    EXPECT_NEAR(at(s).x, std::sin(phase), 1e-4) << "left off its resting place";

    // This is at most about 1.8 away even with the object a full unit off its start, so it counts
    // as near again.
    finger.transform().setPosition({0, 1.5f, 0});
    frames(1);
    EXPECT_NEAR(s.progress, 1 + kFrameTime, 1e-5) << "back again: restarted once more";
    frames(1);
    EXPECT_NEAR(s.progress, 1 + 2 * kFrameTime, 1e-5) << "and not at every near frame";
}

TEST_F(SenoidalAnimationTest, WithoutATargetTheDistanceRuleDoesNotHoldItBack) {
    auto& s = wave();
    s.activeWithDistance = true;
    frames(10);
    EXPECT_NEAR(s.progress, 10 * kFrameTime, 1e-5);
}

} // namespace
