/*
 * Changes the position, rotation, scale, parent or fields of colliders that have no body moving
 * them, then asks by point which one covers a place, with "" for none. A change reaches the
 * queries through the next frame or an explicit syncTransforms(), so each test does one of the two
 * before it looks. Most checks pair a point just inside the new shape with one outside it.
 * BadShapeTest runs a table of impossible shapes, which must each log one error and cover nothing.
 */
#include "PhysicsTest.h"

#include <glm/gtc/constants.hpp>
#include <gmock/gmock.h>

using namespace engine;

namespace {

class StaticColliderTest : public testing_support::PhysicsTest {};

TEST_F(StaticColliderTest, FollowsItsTransformAtTheNextFrame) {
    BoxCollider2D& b = box("box", {0, 0, 0}, {2, 1});
    frames(1);
    b.transform().setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(at({5, 0}), "box");
    EXPECT_EQ(at({0, 0}), "");

    // A quarter turn makes the 2 x 1 box one wide and two high, covering x 4.5 to 5.5 and y -1 to
    // 1. Without the turn both answers below would be swapped.
    b.transform().setRotation(glm::angleAxis(glm::half_pi<float>(), Vec3(0, 0, 1)));
    frames(1);
    EXPECT_EQ(at({5, 0.9f}), "box");
    EXPECT_EQ(at({5.9f, 0}), "");

    // The scale acts along the box's own axes, before the rotation. Its height of 1 becomes 3 and
    // lies along the world x, from 3.5 to 6.5, while y still ends at 1.
    b.transform().setLocalScale({1, 3, 1});
    frames(1);
    EXPECT_EQ(at({6.4f, 0}), "box") << "the scaled height lies along the world x";
    EXPECT_EQ(at({5, 1.4f}), "");
}

TEST_F(StaticColliderTest, FollowsAMovingParent) {
    GameObject& parent = placed("parent", {0, 0, 0});
    box("child", {1, 0, 0}).transform().setParent(&parent.transform());
    // Only the parent is written from here on, so the sync has to notice that the child's world
    // transform changed. The child's centre goes to 10 + 2 * 1 = 12 and its half width to 1,
    // covering x 11 to 13.
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    physics().syncTransforms();
    EXPECT_EQ(at({12, 0}), "child");
    EXPECT_EQ(at({12.9f, 0}), "child") << "the child is two units wide now";
    EXPECT_EQ(at({1, 0}), "");
}

TEST_F(StaticColliderTest, AQueryWithinTheFrameSeesAMoveOnceSynced) {
    BoxCollider2D& b = box("box", {0, 0, 0});
    frames(1);
    EXPECT_EQ(at({0, 0}), "box");
    b.transform().setPosition({3, 0, 0});
    physics().syncTransforms();
    EXPECT_EQ(at({3, 0}), "box");
    EXPECT_EQ(at({0, 0}), "");
}

TEST_F(StaticColliderTest, TakesChangedFieldsAtTheNextSync) {
    BoxCollider2D& b = box("box", {0, 0, 0});
    // Width 4 around an offset of 1 covers x -1 to 3, so 2.9 is inside and -1.1 outside.
    b.size = {4, 1};
    b.offset = {1, 0};
    physics().syncTransforms();
    EXPECT_EQ(at({2.9f, 0}), "box");
    EXPECT_EQ(at({-1.1f, 0}), "");

    CircleCollider2D& c = circle("circle", {10, 0, 0}, 0.5f);
    c.radius = 2;
    physics().syncTransforms();
    EXPECT_EQ(at({11.9f, 0}), "circle");

    PolygonCollider2D& p = polygon("polygon", {20, 0, 0}, {{0, 0}, {1, 0}, {0, 1}});
    // The slanted edge is now x + y = 3 from the polygon's origin. The point tested lies at (1.4,
    // 1.4), a sum of 2.8, well outside the first triangle, whose edge was x + y = 1.
    p.points = {{0, 0}, {3, 0}, {0, 3}};
    physics().syncTransforms();
    EXPECT_EQ(at({21.4f, 1.4f}), "polygon");
}

TEST_F(StaticColliderTest, ACircleKeepsRoundWithTheLargerScale) {
    // The radius takes the larger of the two scales, 3, in both directions. Hence 2.9 along x is
    // covered although x itself is not scaled.
    circle("circle", {0, 0, 0}, 1).transform().setLocalScale({1, 3, 1});
    physics().syncTransforms();
    EXPECT_EQ(at({2.9f, 0}), "circle");
    EXPECT_EQ(at({0, 2.9f}), "circle");
}

TEST_F(StaticColliderTest, AMirroredPolygonKeepsItsShape) {
    PolygonCollider2D& p =
        polygon("polygon", {0, 0, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Negating x also turns the outline's order from counter-clockwise to clockwise, which must
    // not lose the shape. The L keeps both arms, and its notch moves to x -2 to -1, y 1 to 2.
    p.transform().setLocalScale({-1, 1, 1});
    physics().syncTransforms();
    EXPECT_EQ(at({-1.5f, 0.5f}), "polygon");
    EXPECT_EQ(at({-0.5f, 1.5f}), "polygon");
    EXPECT_EQ(at({-1.5f, 1.5f}), "") << "the notch is mirrored too";
}

TEST_F(StaticColliderTest, ShrunkToNothingItHoldsNoPointAndGrowsBack) {
    BoxCollider2D& b = box("box", {0, 0, 0});
    b.transform().setLocalScale({0, 0, 1});
    physics().syncTransforms();
    EXPECT_EQ(at({0, 0}), "");
    b.transform().setLocalScale({1, 1, 1});
    physics().syncTransforms();
    EXPECT_EQ(at({0, 0}), "box");
    EXPECT_TRUE(takeErrors().empty()) << "a scale of zero is no fault";
}

// Declared ahead because the row type points to functions taking the fixture, while the fixture's
// base class is given the row type.
class BadShapeTest;

struct BadShape {
    const char* name;
    void (*make)(BadShapeTest&);
};

class BadShapeTest : public testing_support::PhysicsTest,
                     public testing::WithParamInterface<BadShape> {
public:
    // For the table's functions.
    using PhysicsTest::box;
    using PhysicsTest::circle;
    using PhysicsTest::polygon;
};

TEST_P(BadShapeTest, IsLoggedAndHoldsNothing) {
    GetParam().make(*this);
    const std::vector<std::string> errors = takeErrors();
    // Stops the test here on any other count, as errors[0] below needs an entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("'bad'"));
    EXPECT_EQ(at({0, 0}), "");
    // The crossing outline meets itself at the origin, so this second point lies within its right
    // half. It is also inside the box and the circle that the negative sizes would give if their
    // sign were dropped.
    EXPECT_EQ(at({0.2f, 0.1f}), "");
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadShapeTest,
    testing::Values(BadShape{"NegativeBoxSize",
                             [](BadShapeTest& t) {
                                 t.box("bad", {0, 0, 0}, {-1, 1});
                             }},
                    BadShape{"NegativeRadius",
                             [](BadShapeTest& t) {
                                 t.circle("bad", {0, 0, 0}, -1);
                             }},
                    BadShape{"TwoPoints",
                             [](BadShapeTest& t) {
                                 t.polygon("bad", {0, 0, 0}, {{0, 0}, {1, 0}});
                             }},
                    BadShape{
                        "CrossingOutline",
                        [](BadShapeTest& t) {
                            t.polygon("bad", {-0.5f, -0.5f, 0}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
