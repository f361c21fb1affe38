/*
 * Checks a camera that trails a target with a look-ahead, a lower limit, a search for a missing
 * target, and a way to switch following off and on. The tests place the camera, attach the
 * follower and run one frame before they move the toy, so that the move is seen as a change from a
 * known position. Longer runs of frames then let the smoothed motion settle.
 */
#include "game/camera/FollowCamera.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

using namespace engine;
using game::FollowCamera;

namespace {

class FollowCameraTest : public testing_support::EngineTest {
protected:
    // The camera is placed before the follower is added, because reset later brings it back to
    // this place.
    FollowCameraTest() { cameraObject.transform().setPosition({0, 0, -10}); }

    // A null target leaves the reference empty, which is the state that starts the search for the
    // player.
    FollowCamera& follower(GameObject* target) {
        auto& f = cameraObject.addComponent<FollowCamera>();
        f.target = target != nullptr ? Ref<Transform>(target->transform()) : Ref<Transform>();
        return f;
    }
    // Reads the look-ahead through the component's live state visitor and picks it by name. The
    // cast relies on that entry being a Vec3; if the name is not reported, the result stays 0.
    static float lookAhead(const FollowCamera& f) {
        float x = 0;
        struct Read : LiveStateVisitor {
            float* x;
            void value(std::string_view name, const FieldRef& ref) override {
                if (name == "lookAheadPos") {
                    *x = static_cast<const Vec3*>(ref.value)->x;
                }
            }
        } read;
        // Has to be set before the visit, as the visitor writes through this pointer.
        read.x = &x;
        f.visitLiveState(read);
        return x;
    }

    GameObject& cameraObject = object("Camera");
};

TEST_F(FollowCameraTest, AMoveRightSetsTheLookAheadAtOnceAndAStopShrinksIt) {
    GameObject& toy = object("Toy");
    FollowCamera& f = follower(&toy);
    frames(1);
    toy.transform().setPosition({0.2f, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(lookAhead(f), 3);
    // The look-ahead shrinks by 0.5 a second: 3 - 0.5 * 1 = 2.5.
    frames(60); // one second standing still
    EXPECT_NEAR(lookAhead(f), 2.5f, 1e-4f);
}

TEST_F(FollowCameraTest, TheCameraTrailsTheTargetAndKeepsItsDepth) {
    GameObject& toy = object("Toy");
    follower(&toy);
    frames(1);
    toy.transform().setPosition({0, 2, 0});
    frames(1);
    const float early = cameraObject.transform().position().y;
    frames(600);
    const Vec3 settled = cameraObject.transform().position();
    // After one frame the camera is on its way but not there, which tells smoothing from a jump.
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 2);
    EXPECT_NEAR(settled.y, 2, 1e-3f);
    EXPECT_NEAR(settled.z, -10, 1e-3f);
}

TEST_F(FollowCameraTest, TheCameraNeverGoesBelowItsLimit) {
    GameObject& toy = object("Toy");
    follower(&toy);
    frames(1);
    toy.transform().setPosition({0, -8, 0});
    // The target is at -8, yet the camera comes to rest at -1.
    frames(600);
    EXPECT_FLOAT_EQ(cameraObject.transform().position().y, -1);
}

TEST_F(FollowCameraTest, WithoutATargetItLooksForThePlayerAtMostTwiceASecond) {
    FollowCamera& f = follower(nullptr);
    frames(1); // searches at once, finds nothing, waits half a second
    GameObject& player = object("Player");
    player.setTag("Player");
    // Half a second is 30 frames. 28 are still too few, and the two that follow complete the wait.
    frames(28);
    EXPECT_FALSE(f.target) << "no search before half a second has passed";
    frames(2);
    ASSERT_TRUE(f.target);
    EXPECT_EQ(&f.target->gameObject(), &player);
}

TEST_F(FollowCameraTest, ResetPutsTheCameraBackAndStopsFollowing) {
    GameObject& toy = object("Toy");
    FollowCamera& f = follower(&toy);
    frames(1);
    toy.transform().setPosition({5, 5, 0});
    frames(10);
    f.reset();
    // Run with the toy still away at (5, 5), to show that reset also stops the follower from
    // setting off again.
    frames(10);
    EXPECT_EQ(cameraObject.transform().position(), Vec3(0, 0, -10));
    EXPECT_FALSE(f.follow);
}

TEST_F(FollowCameraTest, ASceneEventTurnsFollowingBackOnAfterAReset) {
    GameObject& toy = object("Toy");
    FollowCamera& f = follower(&toy);
    frames(1);
    f.reset();
    toy.transform().setPosition({0, 4, 0});
    frames(30);
    EXPECT_EQ(cameraObject.transform().position(), Vec3(0, 0, -10)) << "still off";
    // Called by name, the way a scene event does it; the assertion fails if the operation is not
    // found.
    ASSERT_TRUE(callOperation(f, "setFollow", OperationArgument(true)));
    frames(30);
    EXPECT_TRUE(f.follow);
    EXPECT_GT(cameraObject.transform().position().y, 1) << "on its way up to the toy";
    ASSERT_TRUE(callOperation(f, "setFollow", OperationArgument(false)));
    const Vec3 stopped = cameraObject.transform().position();
    frames(30);
    // Switching off leaves the camera where it is, unlike reset, which moves it back.
    EXPECT_EQ(cameraObject.transform().position(), stopped);
}

} // namespace
