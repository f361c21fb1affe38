/*
 * Checks how transforms combine through their parents and how local and world values are worked
 * out from each other. Most tests build a small hierarchy from the fixture's objects, set values
 * on one side and read them on the other. Refused calls, such as a cycle or a bad child index,
 * must leave one error for takeErrors to collect. The Euler tests at the end need no objects and
 * check the conversion to a rotation and back.
 */
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineTest {};

// Compares angles as plain numbers too, so 359.9999 would not pass for 0 although the two
// directions are almost the same.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
    Transform& parent = object("parent").transform();
    Transform& child = object("child").transform();
    child.setParent(&parent, false);
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    child.setLocalPosition({1, 0, 0});
    // The parent scales first, then turns, then moves: (1, 0, 0) grows to (2, 0, 0), turns 90
    // degrees about z to (0, 2, 0) and ends at (10, 2, 0).
    expectNear(child.position(), {10, 2, 0});
    expectNear(child.eulerAngles(), {0, 0, 90});
    expectNear(child.lossyScale(), {2, 2, 1});
    // Moving the parent moves the child: cached world values follow.
    parent.setLocalPosition({0, 0, 0});
    expectNear(child.position(), {0, 2, 0});
}

TEST_F(TransformTest, SettingWorldValuesUnderARotatedScaledParent) {
    Transform& parent = object("parent").transform();
    Transform& child = object("child").transform();
    child.setParent(&parent, false);
    parent.setPosition({5, 5, 0});
    parent.setEulerAngles({0, 0, 45});
    parent.setLocalScale({2, 2, 2});
    child.setPosition({1, 2, 3});
    expectNear(child.position(), {1, 2, 3});
    child.setEulerAngles({0, 0, 30});
    expectNear(child.eulerAngles(), {0, 0, 30});
    // 30 - 45 is -15, which is reported as 345 because angles come back in the range from 0 to
    // 360.
    expectNear(child.localEulerAngles(), {0, 0, 345});
}

TEST_F(TransformTest, AFlatParentStillTakesPointsIntoItsPlane) {
    // UI elements are often scaled to nothing in depth; their children must still be placed
    // and hit.
    Transform& flat = object("flat").transform();
    flat.setPosition({10, 20, 0});
    flat.setLocalScale({2, 2, 0});
    Transform& child = object("child").transform();
    child.setParent(&flat, false);
    child.setPosition({14, 26, 5});
    // (14 - 10) / 2 = 2 and (26 - 20) / 2 = 3. Depth cannot be divided by its scale of 0, so it
    // becomes 0 instead of infinity or NaN.
    expectNear(child.localPosition(), {2, 3, 0});
    // The point's depth of 7 is dropped in the same way, leaving (12 - 10) / 2 = 1 and (21 - 20) /
    // 2 = 0.5.
    expectNear(flat.inverseTransformPoint({12, 21, 7}), {1, 0.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
    Transform& parent = object("parent").transform();
    parent.setPosition({3, 4, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& kept = object("kept").transform();
    kept.setPosition({1, 1, 0});
    kept.setParent(&parent, true);
    expectNear(kept.position(), {1, 1, 0});
    expectNear(kept.lossyScale(), {1, 1, 1});
    // To stay in place the child gets new local values: (1 - 3) / 2 = -1 and (1 - 4) / 2 = -1.5.
    expectNear(kept.localPosition(), {-1, -1.5f, 0});

    Transform& moved = object("moved").transform();
    moved.setPosition({1, 1, 0});
    moved.setParent(&parent, false);
    expectNear(moved.localPosition(), {1, 1, 0});
    // Here the local values stay and the world place changes: 1 * 2 + 3 = 5 and 1 * 2 + 4 = 6.
    expectNear(moved.position(), {5, 6, 0});
}

TEST_F(TransformTest, BecomingOnesOwnAncestorIsRefused) {
    Transform& a = object("a").transform();
    Transform& b = object("b").transform();
    b.setParent(&a);
    // Accepting this would close a loop, and a walk up the parents would never end. The refusal
    // leaves both existing links as they were.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
    Transform& parent = object("parent").transform();
    std::vector<Transform*> kids;
    for (const char* name : {"k0", "k1", "k2", "k3"}) {
        kids.push_back(&object(name).transform());
        kids.back()->setParent(&parent);
    }
    EXPECT_EQ(parent.childCount(), 4);
    EXPECT_EQ(parent.getChild(2), kids[2]);
    // The order becomes k3, k0, k1, k2, and the next call makes it k3, k1, k2, k0.
    kids[3]->setSiblingIndex(0);
    kids[0]->setAsLastSibling();
    EXPECT_EQ(parent.getChild(0), kids[3]);
    EXPECT_EQ(parent.getChild(3), kids[0]);
    EXPECT_EQ(kids[1]->siblingIndex(), 1);
    // An index past the end gives null and reports one error.
    EXPECT_EQ(parent.getChild(7), nullptr);
    EXPECT_EQ(takeErrors().size(), 1u);

    Transform& grandchild = object("deep").transform();
    grandchild.setParent(kids[1]);
    EXPECT_EQ(parent.find("k1/deep"), &grandchild);
    EXPECT_EQ(parent.find("k1/none"), nullptr);

    // Lets go of the direct children only; the grandchild stays with k1.
    parent.detachChildren();
    EXPECT_EQ(parent.childCount(), 0);
    EXPECT_EQ(kids[3]->parent(), nullptr);
    EXPECT_EQ(grandchild.parent(), kids[1]);
}

struct EulerCase {
    Vec3 in;
    Vec3 out;
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RoundTripsToTheRangeZeroTo360) {
    expectNear(toEuler(fromEuler(GetParam().in)), GetParam().out, 1e-3f);
}

// Angles wrap into range: -90 gives 270, and 725 - 2 * 360 gives 5. The x values stay within 90 of
// zero because the same rotation can also be written as (180 - x, y + 180, z + 180), and the round
// trip gives back just one of the two.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerTest,
    testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 0, 90}, {0, 0, 90}},
                    EulerCase{{0, 0, -90}, {0, 0, 270}}, EulerCase{{0, 0, 360}, {0, 0, 0}},
                    EulerCase{{0, 0, 725}, {0, 0, 5}}, EulerCase{{30, 0, 0}, {30, 0, 0}},
                    EulerCase{{0, 45, 0}, {0, 45, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                    EulerCase{{-10, 200, 30}, {350, 200, 30}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(EulerOrder, ZTurnsFirstThenXThenY) {
    // A point on x turned 90 about z lands on y; then 90 about x takes y to z.
    const Vec3 p = fromEuler({90, 0, 90}) * Vec3(1, 0, 0);
    expectNear(p, {0, 0, 1});
}

} // namespace
