/*
 * Checks how a Rigidbody2D moves its object under each body type: falling, resting, bouncing,
 * being dragged, teleported, turned and held by constraints. Tests make a collider with box(),
 * give it a body with body(), then let frames() run the simulation and read the result from the
 * body or its transform. Sixty frames make one second, and the expected distances and angles are
 * worked out from that.
 */
#include "PhysicsTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class BodyTest : public testing_support::PhysicsTest {
protected:
    // Adds the body to the collider's own object. The type is set after the component is added, so
    // the sync comes last, to bring the physics up to date before the test steps or queries.
    Rigidbody2D& body(BoxCollider2D& collider, RigidbodyType2D type) {
        auto& rb = collider.gameObject().addComponent<Rigidbody2D>();
        rb.bodyType = type;
        physics().syncTransforms();
        return rb;
    }
};

TEST_F(BodyTest, ADynamicBodyFallsOntoAStaticOneAndRestsThere) {
    box("ground", {0, 0, 0}, {10, 1});
    // The depth of 3 differs from the ground's on purpose: the bodies still meet, and the depth
    // must come through the simulation unchanged.
    Rigidbody2D& crate = body(box("crate", {0, 4, 3}), RigidbodyType2D::Dynamic);
    frames(10);
    const float early = crate.transform().position().y;
    EXPECT_LT(early, 4) << "it falls";
    EXPECT_LT(crate.velocity().y, 0);
    frames(170);
    const Vec3 rest = crate.transform().position();
    // On the ground's top at 0.5, half a unit up, give or take Box2D's skin and slop.
    EXPECT_NEAR(rest.y, 1, 0.03f);
    EXPECT_NEAR(rest.x, 0, 1e-3f);
    EXPECT_EQ(rest.z, 3) << "depth is the game's, not the simulation's";
    EXPECT_NEAR(crate.velocity().y, 0, 1e-3f);
    frames(60);
    EXPECT_NEAR(crate.transform().position().y, rest.y, 1e-4f) << "it stays";
    EXPECT_EQ(at({0, 1}), "crate") << "queries find it where it lies";
}

TEST_F(BodyTest, ABouncyFloorThrowsABallBackUpAndAPlainOneDoesNot) {
    struct Case {
        float bounciness;
        bool risesAgain;
    };
    // The floor's top is at 0.5, so the ball rests with its centre at 1 after a fall of 2 units.
    // If it keeps 0.9 of its speed it rises 0.81 * 2, or about 1.6 units, to about 2.6 and well
    // past the limit of 2. Fall and rise take about 72 frames, so 90 are enough.
    for (const Case c : {Case{0, false}, Case{0.9f, true}}) {
        BoxCollider2D& floor = box("floor", {0, 0, 0}, {10, 1});
        floor.bounciness = c.bounciness;
        Rigidbody2D& ball = body(box("ball", {0, 3, 0}), RigidbodyType2D::Dynamic);
        float lowest = 3;
        float highestAfter = 0;
        for (int frame = 0; frame < 90; ++frame) {
            frames(1);
            const float y = ball.transform().position().y;
            lowest = std::min(lowest, y);
            // Heights count only once the ball has been near the floor. Otherwise its starting
            // height of 3 would pass for a bounce.
            if (lowest < 1.1f) {
                highestAfter = std::max(highestAfter, y);
            }
        }
        EXPECT_LT(lowest, 1.1f) << "it reached the floor";
        EXPECT_EQ(highestAfter > 2, c.risesAgain) << "bounciness " << c.bounciness;
        // Both cases share one world, so the objects must be gone before the next floor and ball
        // are made in the same places.
        world().destroyImmediate(floor.gameObject());
        world().destroyImmediate(ball.gameObject());
    }
}

TEST_F(BodyTest, ADraggedKinematicBodyArrivesAtEachStepAndPushesWhatItMeets) {
    box("ground", {0, 0, 0}, {40, 1});
    Rigidbody2D& paw = body(box("paw", {-3, 1, 0}), RigidbodyType2D::Kinematic);
    Rigidbody2D& capsule = body(box("capsule", {0, 1, 0}), RigidbodyType2D::Dynamic);
    // Lets the capsule settle on the ground before its start is noted, so that only the paw's push
    // is measured.
    frames(30);
    const float capsuleStart = capsule.position().x;
    for (int i = 1; i <= 60; ++i) {
        // Sixty steps of 0.1 take the paw from -3 to 3. Both boxes are one unit wide, so they meet
        // when the paw reaches about -1, and the capsule is then pushed ahead of it.
        const Vec2 target{-3 + 0.1f * float(i), 1};
        paw.movePosition(target);
        frames(1);
        ASSERT_NEAR(paw.transform().position().x, target.x, 1e-4f) << "step " << i;
        ASSERT_NEAR(paw.transform().position().y, target.y, 1e-4f) << "step " << i;
    }
    EXPECT_GT(capsule.position().x, capsuleStart + 1.5f) << "the paw pushed it along";
    // With no new target the paw must stay put: the speed that carried it to the last target may
    // not carry on.
    frames(10);
    EXPECT_NEAR(paw.position().x, 3, 1e-4f) << "it stops where it was let go";
    EXPECT_EQ(paw.velocity(), Vec2(0, 0));
}

TEST_F(BodyTest, MovePositionOnAStaticBodyIsLoggedAndIgnored) {
    Rigidbody2D& rb = body(box("wall", {0, 0, 0}), RigidbodyType2D::Static);
    rb.movePosition({5, 0});
    frames(2);
    // ElementsAre with one matcher asks for exactly one error, and the error must name the object.
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("'wall'")));
    EXPECT_EQ(rb.transform().position(), Vec3(0, 0, 0));
}

TEST_F(BodyTest, AMovedTransformTeleportsTheBody) {
    Rigidbody2D& rb = body(box("crate", {0, 0, 0}), RigidbodyType2D::Dynamic);
    // Without gravity the body stays exactly where the transform put it, so the position can be
    // compared without a tolerance.
    rb.gravityScale = 0;
    frames(1);
    rb.transform().setPosition({7, 2, 0});
    frames(1);
    EXPECT_EQ(rb.position(), Vec2(7, 2));
    EXPECT_EQ(at({7, 2}), "crate");
}

TEST_F(BodyTest, RotationAndVelocitiesReadBackInDegrees) {
    Rigidbody2D& rb = body(box("crate", {0, 0, 0}), RigidbodyType2D::Kinematic);
    rb.setRotation(90);
    // The rotation is read back from both body and transform before any frame has run.
    EXPECT_NEAR(rb.rotation(), 90, 1e-4f);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 90, 1e-3f);
    rb.setAngularVelocity(60);
    rb.setVelocity({1, 0});
    frames(60);
    // One second at 60 degrees a second adds 60 to the 90 already there. The velocity runs along
    // the world's x, not along the turned body's.
    EXPECT_NEAR(rb.rotation(), 150, 1e-2f);
    EXPECT_NEAR(rb.transform().eulerAngles().z, 150, 1e-2f);
    EXPECT_NEAR(rb.position().x, 1, 1e-4f);
}

TEST_F(BodyTest, VelocitySetBeforeTheBodyExistsIsKept) {
    GameObject& o = placed("crate", {0, 0, 0});
    // While the object is inactive the velocity has no simulated body to go to, so the component
    // has to hold it until activation. Half a second at 2 units a second then gives x = 1.
    o.setActive(false);
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.gravityScale = 0;
    rb.setVelocity({2, 0});
    o.setActive(true);
    frames(30);
    EXPECT_NEAR(rb.position().x, 1, 1e-4f);
}

struct MotionCase {
    const char* name;
    RigidbodyType2D type;
    RigidbodyConstraints2D constraints;
    float gravityScale;
    bool falls;
    bool turns;
};

// BodyTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class BodyMotionTest : public BodyTest, public testing::WithParamInterface<MotionCase> {};

// Each body is given a spin and left to gravity for half a second.
TEST_P(BodyMotionTest, FallsAndTurnsAsItsTypeAndConstraintsAllow) {
    const MotionCase& c = GetParam();
    Rigidbody2D& rb = body(box("body", {0, 0, 0}), c.type);
    // These fields change after body() has synced, so the cases also depend on the simulation
    // picking up later changes.
    rb.constraints = c.constraints;
    rb.gravityScale = c.gravityScale;
    rb.setAngularVelocity(90);
    frames(30);
    // Free fall for half a second covers about 1.2 units and the spin about 45 degrees, so the
    // small limits separate moving from still without asking for exact values.
    EXPECT_EQ(rb.transform().position().y < -0.1f, c.falls) << rb.transform().position().y;
    EXPECT_EQ(std::abs(rb.rotation()) > 1, c.turns) << rb.rotation();
    EXPECT_NEAR(rb.transform().position().x, 0, 1e-4f);
}

using enum RigidbodyType2D;
using enum RigidbodyConstraints2D;

// Freezing the position stops the fall but not the spin, and a kinematic body ignores gravity yet
// keeps turning. The names become part of the test names, so they must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Bodies, BodyMotionTest,
    testing::Values(MotionCase{"Dynamic", Dynamic, None, 1, true, true},
                    MotionCase{"DynamicFrozenRotation", Dynamic, FreezeRotation, 1, true, false},
                    MotionCase{"DynamicFrozenPosition", Dynamic, FreezePosition, 1, false, true},
                    MotionCase{"DynamicWithoutGravity", Dynamic, None, 0, false, true},
                    MotionCase{"Kinematic", Kinematic, None, 1, false, true},
                    MotionCase{"Static", Static, None, 1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, DoubleGravityFallsTwiceAsFar) {
    Rigidbody2D& single = body(box("single", {0, 0, 0}), RigidbodyType2D::Dynamic);
    Rigidbody2D& twice = body(box("twice", {5, 0, 0}), RigidbodyType2D::Dynamic);
    twice.gravityScale = 2;
    frames(30);
    EXPECT_NEAR(twice.position().y, 2 * single.position().y, 1e-3f);
    // The formula gives -1.226. A simulation that raises the speed before each of 30 moves gets
    // 9.81 / 3600 * 465 = 1.267 downward, which the tolerance of 0.05 allows for.
    EXPECT_NEAR(single.position().y, -0.5f * 9.81f * 0.25f, 0.05f);
}

} // namespace
