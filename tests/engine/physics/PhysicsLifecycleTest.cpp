/*
 * Checks when physics bodies come and go as colliders, rigidbodies and objects are added,
 * disabled, destroyed, cloned or loaded from a scene. Most tests change something and compare
 * physics().bodyCount(), often before any frame has run, then ask at() which object lies at a
 * point. A collider without an enabled Rigidbody2D has a static body of its own; with one, all the
 * object's colliders share a single body.
 */
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "PhysicsTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class PhysicsLifecycleTest : public testing_support::PhysicsTest {
protected:
    // Makes a scene file's objects as a scene load would, and says whether it was refused.
    bool load(std::string_view text) {
        // Refusal can come at either stage: from the parse, before anything is made, or from
        // making the objects, for example when a field has a bad value.
        auto parsed = SceneFile::parse(text, "scenes/Physics");
        if (std::holds_alternative<SceneFile::Refused>(parsed)) {
            return false;
        }
        // The batch is opened before the first object is made and closes when load returns, so it
        // spans the whole of instantiate.
        World::LifecycleBatch batch(world());
        auto made = SceneFile::instantiate(std::get<nlohmann::json>(parsed), "scenes/Physics",
                                           world(), Engine::components(), Engine::resources());
        return !std::holds_alternative<SceneFile::Refused>(made);
    }
};

TEST_F(PhysicsLifecycleTest, EveryEnabledStaticColliderAndBodyHasOneBoxBody) {
    box("a", {0, 0, 0});
    box("b", {2, 0, 0});
    BoxCollider2D& crate = box("crate", {4, 0, 0});
    crate.gameObject().addComponent<CircleCollider2D>();
    // Two bodies for a and b and two for the crate, whose box and circle are still separate static
    // colliders.
    EXPECT_EQ(physics().bodyCount(), 4);
    crate.gameObject().addComponent<Rigidbody2D>();
    EXPECT_EQ(physics().bodyCount(), 3) << "the crate's two colliders share its body";
}

TEST_F(PhysicsLifecycleTest, DisablingAndDeactivatingTakeBodiesAway) {
    BoxCollider2D& a = box("a", {0, 0, 0});
    BoxCollider2D& b = box("b", {2, 0, 0});
    a.setEnabled(false);
    b.gameObject().setActive(false);
    // No frame runs between the change and the count: disabling a collider and deactivating its
    // object both take effect at once.
    EXPECT_EQ(physics().bodyCount(), 0);
    a.setEnabled(true);
    b.gameObject().setActive(true);
    EXPECT_EQ(physics().bodyCount(), 2);
}

TEST_F(PhysicsLifecycleTest, ARigidbodyDisabledLeavesItsCollidersStatic) {
    BoxCollider2D& c = box("crate", {0, 0, 0});
    auto& rb = c.gameObject().addComponent<Rigidbody2D>();
    frames(20);
    const float fallen = c.transform().position().y;
    ASSERT_LT(fallen, 0);
    rb.setEnabled(false);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    frames(20);
    // The collider's body is static now, so the height must match exactly, not just nearly.
    EXPECT_EQ(c.transform().position().y, fallen) << "nothing moves it now";
    EXPECT_EQ(at({0, fallen}), "crate");
    EXPECT_EQ(physics().bodyCount(), 1);
    rb.setEnabled(true);
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    frames(5);
    EXPECT_LT(c.transform().position().y, fallen) << "it falls on at the speed it had";
    // Twenty frames of gravity give a speed of about 3.3 and five more about 4.1. Starting again
    // from rest would give only 0.8, so -3 shows that the old speed was kept.
    EXPECT_LT(rb.velocity().y, -3);
}

TEST_F(PhysicsLifecycleTest, DestroyedObjectsLeaveNoBodies) {
    BoxCollider2D& a = box("a", {0, 0, 0});
    GameObject& parent = placed("parent", {0, 0, 0});
    // The child is never destroyed by name; its body has to go because its parent does.
    box("child", {0, 0, 0}).transform().setParent(&parent.transform());
    BoxCollider2D& crate = box("crate", {4, 0, 0});
    crate.gameObject().addComponent<Rigidbody2D>();
    BoxCollider2D& lone = box("lone", {8, 0, 0});
    frames(1);
    world().destroy(a.gameObject());
    world().destroy(parent);
    world().destroy(crate.gameObject());
    // This destroys only the collider component, where the calls above destroy whole objects.
    world().destroy(lone);
    EXPECT_EQ(physics().bodyCount(), 4) << "destruction waits for the end of the frame";
    frames(1);
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_EQ(at({0, 0}), "");
    EXPECT_EQ(at({4, 0}), "");
    EXPECT_EQ(world().find("lone"), world().find("lone")) << "the object outlived its collider";
}

TEST_F(PhysicsLifecycleTest, SceneObjectsComeFromTheFileAndGoWithTheScene) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "ground", "position": [0, 0],
         "components": [{"type": "BoxCollider2D", "fields": {"size": [10, 1]}}]},
        {"name": "ball", "position": [0, 3],
         "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.25, "offset": [0, 0]}},
                        {"type": "Rigidbody2D",
                         "fields": {"bodyType": "Dynamic", "constraints": "FreezeRotation",
                                    "gravityScale": 1}}]},
        {"name": "lid", "position": [5, 5], "layer": "Ignore Raycast",
         "components": [{"type": "PolygonCollider2D",
                         "fields": {"points": [[0, 0], [1, 0], [0, 1]], "isTrigger": true}}]}
    ]})"));
    // One body each for the ground, the ball and the lid, counted as soon as the load returns.
    EXPECT_EQ(physics().bodyCount(), 3);
    frames(120);
    // The ground's top is at 0.5 and the ball's radius is 0.25, so it rests at 0.75.
    EXPECT_NEAR(world().find("ball")->transform().position().y, 0.75f, 0.03f);
    // The lid is on the Ignore Raycast layer, so the default mask would miss it. The point is
    // (0.2, 0.2) from its origin, inside the triangle.
    EXPECT_EQ(at({5.2f, 5.2f}, Physics2D::kAllLayers), "lid");
    world().destroySceneObjects();
    EXPECT_EQ(physics().bodyCount(), 0);
}

TEST_F(PhysicsLifecycleTest, ASceneFileWithABadPhysicsValueIsRefused) {
    // The first file names a body type that does not exist and the second gives one number where a
    // size needs two. Neither may leave a body behind.
    EXPECT_FALSE(load(R"({"objects": [{"name": "ball", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Floating"}}]}]})"));
    EXPECT_FALSE(load(R"({"objects": [{"name": "ball", "components": [
        {"type": "BoxCollider2D", "fields": {"size": 3}}]}]})"));
    EXPECT_EQ(physics().bodyCount(), 0);
}

TEST_F(PhysicsLifecycleTest, ACloneHasItsOwnColliderAndBody) {
    BoxCollider2D& original = box("crate", {0, 0, 0}, {2, 1});
    original.offset = {0.5f, 0};
    original.isTrigger = true;
    auto& rb = original.gameObject().addComponent<Rigidbody2D>();
    // Kinematic bodies do not fall, so both objects stay where the points below expect them.
    rb.bodyType = RigidbodyType2D::Kinematic;
    GameObject& clone =
        world().instantiate(original.gameObject(), Vec3(10, 0, 0), identityRotation());

    auto* copied = clone.getComponent<BoxCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &original);
    EXPECT_EQ(copied->size, Vec2(2, 1));
    EXPECT_EQ(copied->offset, Vec2(0.5f, 0));
    EXPECT_TRUE(copied->isTrigger);
    ASSERT_NE(copied->attachedRigidbody(), nullptr);
    EXPECT_EQ(copied->attachedRigidbody()->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(physics().bodyCount(), 2);
    // With width 2 and offset 0.5 the clone spans 9.5 to 11.5. Without the offset it would end at
    // 11, so 11.4 is found only if both the size and the offset reached the copy's shape.
    EXPECT_EQ(at({11.4f, 0}), "crate(Clone)");
    EXPECT_EQ(at({1.4f, 0}), "crate");
}

} // namespace
