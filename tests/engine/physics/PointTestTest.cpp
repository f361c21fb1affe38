/*
 * Checks which collider a point query picks when shapes overlap, are hidden, moved, turned or
 * scaled, or lie on a layer the mask leaves out. PointTestTest builds one scene and probes a
 * single point per case, by overlapPoint through at() and again by a raycast of no length, which
 * must agree. PointOrderTest starts from an empty scene to check what decides between colliders at
 * the same point: depth first, then which was enabled last.
 */
#include "engine/core/Layers.h"
#include "PhysicsTest.h"

#include <glm/gtc/constants.hpp>

using namespace engine;

namespace {

// The mask has a default, so only cases about layers need to give one.
struct PointCase {
    const char* name;
    Vec2 point;
    const char* expected; // "" for nothing
    int layerMask = Physics2D::kDefaultRaycastLayers;
};

// One scene laid out along x, a few units apart, each spot probing one rule.
class PointTestTest : public testing_support::PhysicsTest,
                      public testing::WithParamInterface<PointCase> {
protected:
    void SetUp() override {
        // Overlapping shapes at the same depth: the later one is on top.
        box("box", {0, 0, 0}, {2, 2});
        // The box ends at x = 1 and the circle begins at 0.5, so both cover 0.8, while -0.5 and
        // 2.3 each belong to one.
        circle("circle", {1.5f, 0, 0}, 1);
        // An L: the notch at its top right is outside.
        polygon("polygon", {5, 0, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        // Nearer the camera wins over enabled later.
        box("front", {10, 0, -1}, {2, 2});
        // Made after the front one, so it would win if the order of enabling counted before depth.
        box("back", {10, 0, 1}, {2, 2});
        box("inactive", {20, 0, 0}).gameObject().setActive(false);
        GameObject& hidden = placed("hiddenParent", {22, 0, 0});
        box("hiddenChild", {22, 0, 0}).transform().setParent(&hidden.transform());
        hidden.setActive(false);
        box("disabled", {25, 0, 0}).setEnabled(false);
        box("ignored", {30, 0, 0}).gameObject().setLayer(Layer::IgnoreRaycast);
        box("under", {35, 0, 1});
        box("ignoredOver", {35, 0, 0}).gameObject().setLayer(Layer::IgnoreRaycast);
        // A quarter turn makes the box 0.5 wide and 4 tall, from 39.75 to 40.25 in x and -2 to 2
        // in y. So (40, 1.5) hits and (41.5, 0), inside the unturned box, misses.
        box("rotated", {40, 0, 0}, {4, 0.5f})
            .transform()
            .setRotation(glm::angleAxis(glm::half_pi<float>(), Vec3(0, 0, 1)));
        // Three times as wide, it spans 48.5 to 51.5, but its height still ends at 0.5.
        box("scaled", {50, 0, 0}).transform().setLocalScale({3, 1, 1});
        auto& offset = circle("offset", {60, 0, 0}, 0.5f);
        offset.offset = {0, 2};
        box("trigger", {70, 0, 0}).isTrigger = true;
        box("ui", {80, 0, 0}).gameObject().setLayer(Layer::UI);
        // Layers, rotation, scale, offset and the trigger flag were set after the helpers had
        // synced, so the scene is synced once more.
        physics().syncTransforms();
    }
};

TEST_P(PointTestTest, FindsTheColliderTheChildSeesOnTop) {
    const PointCase& c = GetParam();
    EXPECT_EQ(at(c.point, c.layerMask), c.expected);

    // A ray of no length is the same point test, and says where and what.
    const RaycastHit2D hit = physics().raycast(c.point, {0, 0}, Physics2D::kInfinity, c.layerMask);
    // Made into a std::string so that the text is compared and not two pointers.
    EXPECT_EQ(static_cast<bool>(hit), std::string(c.expected) != "");
    if (hit) {
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_EQ(hit.point, c.point);
        EXPECT_EQ(hit.distance, 0);
    }
}

// A mask has one bit for each layer, so this one lets through the UI layer alone.
constexpr int kUiOnly = 1 << Layer::UI;

// The point (2.4, 0.9) is 0.9 from the circle's centre on both axes: 0.81 + 0.81 is more than the
// radius squared, 1, though the point is inside the bounding square. The ignored objects are
// probed with both masks, to show that the layer hides them and not a missing collider.
INSTANTIATE_TEST_SUITE_P(
    Scene, PointTestTest,
    testing::Values(
        PointCase{"BoxAlone", {-0.5f, 0}, "box"},
        PointCase{"OverlapGoesToTheLaterEnabled", {0.8f, 0}, "circle"},
        PointCase{"CircleAlone", {2.3f, 0}, "circle"},
        PointCase{"OutsideTheCircleButInItsBounds", {2.4f, 0.9f}, ""},
        PointCase{"EmptySpace", {3.5f, 0}, ""}, PointCase{"PolygonFoot", {6.5f, 0.5f}, "polygon"},
        PointCase{"PolygonUpright", {5.5f, 1.5f}, "polygon"},
        PointCase{"PolygonNotch", {6.5f, 1.5f}, ""},
        PointCase{"NearerTheCameraWins", {10, 0}, "front"},
        PointCase{"InactiveObject", {20, 0}, ""}, PointCase{"UnderAnInactiveParent", {22, 0}, ""},
        PointCase{"DisabledCollider", {25, 0}, ""}, PointCase{"IgnoreRaycastLayer", {30, 0}, ""},
        PointCase{"IgnoreRaycastLayerWhenAllAreAsked", {30, 0}, "ignored", Physics2D::kAllLayers},
        PointCase{"IgnoredOneLetsTheOneBelowThrough", {35, 0}, "under"},
        PointCase{"RotatedAlongItsLength", {40, 1.5f}, "rotated"},
        PointCase{"RotatedAcrossItsOldLength", {41.5f, 0}, ""},
        PointCase{"ScaledWide", {51.2f, 0}, "scaled"}, PointCase{"ScaledNotTall", {50, 0.8f}, ""},
        PointCase{"AtItsOffset", {60, 2}, "offset"}, PointCase{"NotAtTheObjectOrigin", {60, 0}, ""},
        PointCase{"TriggersAreFound", {70, 0}, "trigger"},
        PointCase{"MaskSelectsItsLayer", {80, 0}, "ui", kUiOnly},
        PointCase{"MaskLeavesOtherLayersOut", {0, 0}, "", kUiOnly}),
    [](const auto& info) { return std::string(info.param.name); });

class PointOrderTest : public testing_support::PhysicsTest {};

// Both boxes have the same depth, so only the order of enabling decides. Disabling the first
// changes nothing on top; enabling it again moves it past the second.
TEST_F(PointOrderTest, EnablingAgainPutsAColliderOnTop) {
    BoxCollider2D& first = box("first", {0, 0, 0});
    box("second", {0, 0, 0});
    EXPECT_EQ(at({0, 0}), "second");
    first.setEnabled(false);
    EXPECT_EQ(at({0, 0}), "second");
    first.setEnabled(true);
    EXPECT_EQ(at({0, 0}), "first");
    first.gameObject().setActive(false);
    first.gameObject().setActive(true);
    EXPECT_EQ(at({0, 0}), "first");
}

TEST_F(PointOrderTest, DepthCountsInWorldSpace) {
    box("world", {0, 0, 2});
    GameObject& parent = placed("parent", {0, 0, 5});
    // Passing false keeps (0, 0, 0) as the child's local position, so in the world it moves to z =
    // 5, behind the other box at 2. Comparing local depths would put the child in front.
    box("child", {0, 0, 0}).transform().setParent(&parent.transform(), false);
    physics().syncTransforms();
    EXPECT_EQ(at({0, 0}), "world") << "the child, enabled later, sits at z = 5";
}

} // namespace
