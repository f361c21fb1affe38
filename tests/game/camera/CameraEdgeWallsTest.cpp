/*
 * Checks that walls stand around the main camera's view, move with it and stop a physics body. The
 * fixture sets up a 16:9 screen and an off-centre tagged camera, adds the walls and runs a frame,
 * so the tests start with walls in place. Most checks then probe single points through the physics
 * engine, just inside and just outside an edge.
 */
#include "game/camera/CameraEdgeWalls.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CameraEdgeWallsTest : public testing_support::EngineTest {
protected:
    CameraEdgeWallsTest() {
        Engine::renderer().setScreenSize(1600, 900);
        GameObject& cameraObject = object("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({2, 1, -10});
        camera = &cameraObject.addComponent<Camera>();
        camera->orthographicSize = 5;
        object("Walls").addComponent<game::CameraEdgeWalls>();
        frames(1);
    }
    // Whether a wall stands at the point.
    static bool wallAt(Vec2 p) {
        // Brings the colliders up to date with their transforms first; otherwise the query could
        // still see walls where they stood before the last move.
        Engine::physics().syncTransforms();
        Collider2D* hit = Engine::physics().overlapPoint(p);
        return hit != nullptr && hit->gameObject().name() == "Wall";
    }

    Camera* camera = nullptr;
};

TEST_F(CameraEdgeWallsTest, TheWallsStandJustOutsideTheView) {
    // The view: 5 up and down from y = 1, 5 × 16/9 left and right from x = 2.
    const float halfWidth = 5 * 16.0f / 9;
    struct Probe {
        Vec2 inside;
        Vec2 outside;
    };
    // The last pair probes a corner, where two walls have to meet without a gap.
    for (const Probe p : {Probe{{2 - halfWidth + 0.1f, 1}, {2 - halfWidth - 0.1f, 1}},
                          Probe{{2 + halfWidth - 0.1f, 1}, {2 + halfWidth + 0.1f, 1}},
                          Probe{{2, -3.9f}, {2, -4.1f}}, Probe{{2, 5.9f}, {2, 6.1f}},
                          Probe{{2 - halfWidth + 0.1f, -3.9f}, {2 - halfWidth - 0.1f, -4.1f}}}) {
        EXPECT_FALSE(wallAt(p.inside)) << p.inside.x << ", " << p.inside.y;
        EXPECT_TRUE(wallAt(p.outside)) << p.outside.x << ", " << p.outside.y;
    }
}

TEST_F(CameraEdgeWallsTest, TheyFollowTheCameraWhenItIsFittedAgain) {
    // The top edge drops from 1 + 5 = 6 to 1 + 3 = 4, so the probes sit at 3.9 and 4.1.
    camera->orthographicSize = 3;
    frames(1);
    EXPECT_TRUE(wallAt({2, 4.1f}));
    EXPECT_FALSE(wallAt({2, 3.9f}));
}

TEST_F(CameraEdgeWallsTest, AThrownBallBouncesBackIntoTheView) {
    GameObject& ball = object("ball");
    ball.transform().setPosition({2, 1, 0});
    ball.addComponent<CircleCollider2D>().radius = 0.5f;
    auto& body = ball.addComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.setVelocity({20, 0});
    // The ball's rim has about 8.4 units to go to the right edge, some 0.42 s at speed 20, so one
    // second leaves time for the bounce.
    frames(60);
    EXPECT_LT(body.velocity().x, 0) << "it came back";
    EXPECT_LT(ball.transform().position().x, 2 + 5 * 16.0f / 9);
}

} // namespace
