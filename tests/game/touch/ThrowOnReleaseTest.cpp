/*
 * Flicks a body with one finger and checks that it flies on at the finger's speed, limited to
 * maxSpeed. The fixture sets up a single box with a Rigidbody2D, and each case gives the last step
 * of the drag and the velocity expected from it.
 */
#include "game/touch/ThrowOnRelease.h"

#include "engine/physics/Rigidbody2D.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class ThrowOnReleaseTest : public touch_testing::TouchFixture {
protected:
    ThrowOnReleaseTest() {
        GameObject& toy = object("toy");
        toy.addComponent<BoxCollider2D>();
        body = &toy.addComponent<Rigidbody2D>();
        // Without this, gravity would change the y velocity between the release and the checks.
        body->gravityScale = 0;
        toy.addComponent<game::ThrowOnRelease>().maxSpeed = 40;
        frames(1);
    }
    // A drag from the origin that moves `step` in its last frame before letting go.
    void flick(Vec2 step) {
        touch(TouchPhase::Began, {0, 0});
        touch(TouchPhase::Moved, step);
        touch(TouchPhase::Ended, step);
    }

    Rigidbody2D* body = nullptr;
};

struct Flick {
    const char* name;
    Vec2 step;
    Vec2 velocity;
};

class Flicking : public ThrowOnReleaseTest, public testing::WithParamInterface<Flick> {};

TEST_P(Flicking, TheBodyFliesOnAtTheFingersSpeedUpToTheMost) {
    flick(GetParam().step);
    EXPECT_NEAR(body->velocity().x, GetParam().velocity.x, 1e-2f);
    EXPECT_NEAR(body->velocity().y, GetParam().velocity.y, 1e-2f);
    frames(2);
    EXPECT_NEAR(body->velocity().x, GetParam().velocity.x, 1e-2f) << "and keeps flying";
}

// The limit is on the length, not on each axis. Wild's (108, 144) has length 180, so it is scaled
// by 40/180 to (24, 32) and keeps its direction; Gentle's (18, 18) is about 25 long and passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Speeds, Flicking,
    // Steps of one 1/60 s frame: 0.3 is 18 per second; 1.8 and 2.4 would be 108 and 144.
    testing::Values(Flick{"Gentle", {0.3f, 0.3f}, {18, 18}}, Flick{"Wild", {1.8f, 2.4f}, {24, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
