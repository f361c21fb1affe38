/*
 * Touches a box that bounces up to a set scale and back, and follows its x scale frame by frame.
 * The fixture builds one bouncer with a resting scale of 0.8 and a peak of 1.5 and runs its first
 * frame, so each test begins with the bouncer at rest.
 */
#include "game/touch/TGOScaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using game::TGOScaleAnimation;

namespace {

class TGOScaleAnimationTest : public touch_testing::TouchFixture {
protected:
    TGOScaleAnimationTest() {
        bouncer = &boxWith<TGOScaleAnimation>("bouncer", {0, 0});
        bouncer->scale = 1.5f;
        // Not 1, so a bounce that returned to the default scale instead of the object's own would
        // be caught.
        bouncer->transform().setLocalScale(Vec3(0.8f));
        frames(1);
    }
    float scaleNow() const { return bouncer->transform().localScale().x; }
    // The largest scale over the next `count` frames.
    float largestOver(int count) {
        float largest = scaleNow();
        for (int i = 0; i < count; ++i) {
            frames(1);
            largest = std::max(largest, scaleNow());
        }
        return largest;
    }

    TGOScaleAnimation* bouncer = nullptr;
};

TEST_F(TGOScaleAnimationTest, ATouchBouncesToTheScaleAndBack) {
    tap({0, 0});
    // 40 frames, two thirds of a second, hold a whole bounce. The tolerance is there because the
    // peak may fall between two frames.
    EXPECT_NEAR(largestOver(40), 1.5f, 0.02f);
    EXPECT_NEAR(scaleNow(), 0.8f, 1e-4f);
}

TEST_F(TGOScaleAnimationTest, TheBounceStartsTheFrameAfterTheTouch) {
    touch(TouchPhase::Began, {0, 0});
    EXPECT_FLOAT_EQ(scaleNow(), 0.8f);
    frames(1);
    EXPECT_GT(scaleNow(), 0.8f);
}

TEST_F(TGOScaleAnimationTest, ASecondTapRestartsFromTheOriginalScale) {
    tap({0, 0});
    frames(8);
    ASSERT_GT(scaleNow(), 1.1f) << "well into the first bounce";
    // Had the restart taken the midway scale as its original, the bouncer would not come back to
    // 0.8.
    touch(TouchPhase::Began, {0, 0});
    EXPECT_FLOAT_EQ(scaleNow(), 0.8f) << "back to where it began";
    EXPECT_NEAR(largestOver(40), 1.5f, 0.02f) << "no bigger than one bounce";
    EXPECT_NEAR(scaleNow(), 0.8f, 1e-4f);
}

TEST_F(TGOScaleAnimationTest, TheTouchPlaysItsSound) {
    auto& sound = bouncer->gameObject().addComponent<AudioSource>();
    sound.clip = Engine::resources().load<AudioClip>("audio/beep");
    // Assigned after the fixture's first frame, so the touch has to use the source as it is then.
    bouncer->audioSource = Ref<AudioSource>(sound);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_TRUE(sound.isPlaying());
}

} // namespace
