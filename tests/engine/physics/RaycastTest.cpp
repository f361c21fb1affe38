/*
 * Casts rays into a small fixed scene and checks which collider is met first, at which point, with
 * which surface normal and at what distance. One row type feeds two suites. RaycastTest rebuilds
 * its five colliders before each case and compares the hit with the row, while RaycastRefusalTest
 * passes unusable numbers and expects no hit and a single logged error.
 */
#include "engine/core/Layers.h"
#include "PhysicsTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float distance;
    const char* expected; // "" for nothing
    // Rows that expect no hit leave these two at zero, since they are compared only after a hit.
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
};

// Along x: a near box at 3 (faces at 2.5 and 3.5), a far one at 6, an ignored one at 9 in
// front of a box at 12; a circle above them at (3, 5).
class RaycastTest : public testing_support::PhysicsTest,
                    public testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        // Made before the near box, so a search that returned the first collider made would fail
        // NearerOfTwo.
        box("far", {6, 0, 0});
        box("near", {3, 0, 0});
        box("ignored", {9, 0, 0}).gameObject().setLayer(Layer::IgnoreRaycast);
        box("beyond", {12, 0, 0});
        circle("circle", {3, 5, 0}, 1);
    }
};

TEST_P(RaycastTest, FindsTheFirstColliderAlongTheRay) {
    const RayCase& c = GetParam();
    const RaycastHit2D hit = physics().raycast(c.origin, c.direction, c.distance);
    ASSERT_EQ(hit ? hit.gameObject->name() : "", c.expected);
    if (hit) {
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        // The distance is in world units, not in multiples of the direction: with {5, 0} the face
        // at 2.5 must still give 2.5 and not 0.5.
        EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point), 1e-3f);
    }
}

constexpr float kInf = Physics2D::kInfinity;

// Diagonal drops one unit per unit of x, so it reaches the face at x = 2.5 at y = 2.8 - 2.5 = 0.3,
// within the box's half height of 0.5. A ray that starts inside a collider reports its own origin
// and a normal against its direction.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    testing::Values(
        RayCase{"NearerOfTwo", {0, 0}, {1, 0}, kInf, "near", {2.5f, 0}, {-1, 0}},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {5, 0}, kInf, "near", {2.5f, 0}, {-1, 0}},
        RayCase{"FromTheOtherSide", {20, 0}, {-1, 0}, kInf, "beyond", {12.5f, 0}, {1, 0}},
        RayCase{"PastTheIgnoredLayer", {7, 0}, {1, 0}, kInf, "beyond", {11.5f, 0}, {-1, 0}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 2.4f, ""},
        RayCase{"JustLongEnough", {0, 0}, {1, 0}, 2.6f, "near", {2.5f, 0}, {-1, 0}},
        RayCase{"Upwards", {3, 0}, {0, 1}, kInf, "near", {3, 0}, {0, -1}},
        RayCase{"StartsInsideAtDistanceZero", {6, 0}, {1, 0}, kInf, "far", {6, 0}, {-1, 0}},
        RayCase{"FromAboveOntoTheCircle", {3, 10}, {0, -1}, kInf, "circle", {3, 6}, {0, 1}},
        RayCase{"Diagonal", {0, 2.8f}, {1, -1}, kInf, "near", {2.5f, 0.3f}, {-1, 0}},
        RayCase{"Misses", {0, 2}, {1, 0}, kInf, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class RaycastRefusalTest : public testing_support::PhysicsTest,
                           public testing::WithParamInterface<RayCase> {};

TEST_P(RaycastRefusalTest, LogsAndFindsNothing) {
    // Three of the rows start inside this box, where an accepted ray would hit at once, so finding
    // nothing there can't be an ordinary miss.
    box("box", {0, 0, 0});
    const RayCase& c = GetParam();
    EXPECT_FALSE(physics().raycast(c.origin, c.direction, c.distance));
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("raycast refused")));
}

INSTANTIATE_TEST_SUITE_P(BadArguments, RaycastRefusalTest,
                         testing::Values(RayCase{"NegativeDistance", {0, 0}, {1, 0}, -1, ""},
                                         RayCase{"NanDistance", {0, 0}, {1, 0}, std::nanf(""), ""},
                                         RayCase{"NanDirection", {0, 0}, {std::nanf(""), 0}, 1, ""},
                                         RayCase{"EndlessOrigin", {kInf, 0}, {1, 0}, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
