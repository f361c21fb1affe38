/*
 * Drives a marker with injected touches and checks that it goes to the finger's world position,
 * keeps its own depth, and stays put once the finger lifts or while the component is disabled.
 */
#include "game/common/FollowFinger.h"

#include "engine/input/Input.h"
#include "game/common/WorldViewTest.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace {

class FollowFingerTest : public testing_support::WorldViewTest {
protected:
    void touch(TouchPhase phase, Vec2 screen) {
        Engine::input().injectTouch(0, phase, screen);
        frames(1);
    }
};

TEST_F(FollowFingerTest, ItStaysUnderTheFingerAndWaitsWhereItLifted) {
    GameObject& marker = object("finger");
    marker.transform().setPosition({0, 0, 4});
    marker.addComponent<game::FollowFinger>();
    frames(1);
    // A world unit is 100 pixels and the origin lies at pixel (500, 250), so (750 - 500) / 100 =
    // 2.5 and (375 - 250) / 100 = 1.25.
    touch(TouchPhase::Began, {750, 375}); // world (2.5, 1.25)
    EXPECT_NEAR(glm::distance(marker.transform().position(), Vec3(2.5f, 1.25f, 4)), 0, 1e-5)
        << "its depth stays";
    touch(TouchPhase::Moved, {250, 125});
    EXPECT_NEAR(glm::distance(marker.transform().position(), Vec3(-2.5f, -1.25f, 4)), 0, 1e-5);
    touch(TouchPhase::Ended, {250, 125});
    // Idle frames after the lift would expose any drift.
    frames(5);
    EXPECT_NEAR(glm::distance(marker.transform().position(), Vec3(-2.5f, -1.25f, 4)), 0, 1e-5);
}

TEST_F(FollowFingerTest, SwitchedOffItStaysPut) {
    GameObject& marker = object("finger");
    marker.addComponent<game::FollowFinger>().setEnabled(false);
    frames(1);
    touch(TouchPhase::Began, {750, 375});
    EXPECT_NEAR(glm::distance(marker.transform().position(), Vec3(0, 0, 0)), 0, 1e-5);
}

} // namespace
