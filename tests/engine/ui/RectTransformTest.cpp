/*
 * Checks how a child's anchors, pivot, anchored position and size delta become a rectangle and a
 * local position inside a 200 × 100 parent. Table rows feed one parameterised test; two further
 * tests on the same fixture cover edge offsets with world corners, and a transform moved by hand.
 * Values set on the child reach its transform through applyLayout(), which the tests call
 * themselves because they run no frames. The child's rectangle is measured from its own pivot,
 * while its position is measured in the parent's space.
 */
#include "engine/ui/RectTransform.h"

#include "support/EngineTest.h"

using namespace engine;
using engine::ui::RectTransform;

namespace {

// One row of the table. The rows are filled by position, so a change in the order of the fields
// changes the meaning of every row below without a compile error wherever the types still fit.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // As x, y, width, height, with the pivot at the origin: a 50 × 20 child with a centred pivot
    // starts at (-25, -10).
    Rect expectedRect;
    Vec2 expectedPosition;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; a failing case is then printed by its name.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// The parent is 200 × 100 around its centre: its rectangle runs from (-100, -50) to (100, 50).
class RectTransformLayout : public testing_support::EngineTest,
                            public testing::WithParamInterface<LayoutCase> {
protected:
    // The member initialisers below run before this body, so both components already exist when
    // the child is attached.
    RectTransformLayout() {
        parent.sizeDelta = {200, 100};
        child.gameObject().transform().setParent(&parent.transform(), false);
    }
    RectTransform& parent = object("parent").addComponent<RectTransform>();
    RectTransform& child = object("child").addComponent<RectTransform>();
};

TEST_P(RectTransformLayout, GivesItsRectAndPlacesItsPivotInTheParentsRect) {
    const LayoutCase& c = GetParam();
    child.anchorMin = c.anchorMin;
    child.anchorMax = c.anchorMax;
    child.pivot = c.pivot;
    child.anchoredPosition = c.anchoredPosition;
    child.sizeDelta = c.sizeDelta;
    // Must come after the five assignments and before the reads, as the expectations concern the
    // result of this pass.
    child.applyLayout();
    EXPECT_EQ(child.rect(), c.expectedRect);
    EXPECT_EQ(Vec2(child.transform().localPosition()), c.expectedPosition);
}

// The size is the parent's size times the anchor span, plus sizeDelta: HorizontalStripe is 200 × 1
// - 40 = 160 wide and 100 × 0 + 30 = 30 high. The position is the pivot's fraction of the anchor
// rectangle, plus anchoredPosition: TopLeftCorner starts at (-100, 50) and ends at (-90, 45). In
// the last row the anchor rectangle runs from -50 to 50 on both axes, so a pivot of (0.25, 0.75)
// lands on (-25, 25).
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayout,
                         testing::Values(LayoutCase{"Centred",
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {50, 20},
                                                    {-25, -10, 50, 20},
                                                    {0, 0}},
                                         LayoutCase{"StretchedFully",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0.5f, 0.5f},
                                                    {0, 0},
                                                    {0, 0},
                                                    {-100, -50, 200, 100},
                                                    {0, 0}},
                                         LayoutCase{"StretchedWithInsetAndLowerLeftPivot",
                                                    {0, 0},
                                                    {1, 1},
                                                    {0, 0},
                                                    {0, 0},
                                                    {-20, -10},
                                                    {0, 0, 180, 90},
                                                    {-100, -50}},
                                         LayoutCase{"TopLeftCorner",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {10, -5},
                                                    {30, 20},
                                                    {0, -20, 30, 20},
                                                    {-90, 45}},
                                         LayoutCase{"BottomRightCorner",
                                                    {1, 0},
                                                    {1, 0},
                                                    {1, 0},
                                                    {-4, 6},
                                                    {10, 10},
                                                    {-10, 0, 10, 10},
                                                    {96, -44}},
                                         LayoutCase{"HorizontalStripe",
                                                    {0, 0.5f},
                                                    {1, 0.5f},
                                                    {0.5f, 0.5f},
                                                    {5, 0},
                                                    {-40, 30},
                                                    {-80, -15, 160, 30},
                                                    {5, 0}},
                                         LayoutCase{"PivotOffCentreKeepsItsPlaceOnTheAnchorRect",
                                                    {0.25f, 0},
                                                    {0.75f, 1},
                                                    {0.25f, 0.75f},
                                                    {0, 0},
                                                    {0, 0},
                                                    {-25, -75, 100, 100},
                                                    {-25, 25}}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // among the rows and hold letters, digits or underscores.
                             return std::string(info.param.name);
                         });

// TEST_F may share the parameterised fixture as long as the test does not call GetParam().
TEST_F(RectTransformLayout, OffsetsMoveTheEdgesAndTheWorldCornersFollowScaleAndPosition) {
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    // Each offset is the distance of a corner from its own anchor: (-100 + 10, -50 + 20) gives
    // (-90, -30), and (100 - 30, 50 - 40) gives (70, 10).
    child.setOffsetMin({10, 20});
    child.setOffsetMax({-30, -40});
    // Read back after both setters, so that a second setter that shifted the first edge would
    // show.
    EXPECT_EQ(child.offsetMin(), Vec2(10, 20));
    EXPECT_EQ(child.offsetMax(), Vec2(-30, -40));
    child.applyLayout();
    // The parent changes after the layout pass, so the corners have to come from the current
    // transforms. Each corner is doubled, then moved: -90 becomes 1000 - 180. The order is lower
    // left, upper left, upper right, lower right.
    parent.transform().setLocalPosition({1000, 500, 0});
    parent.transform().setLocalScale({2, 2, 1});
    const auto corners = child.worldCorners();
    // The rect runs from (-90, -30) to (70, 10) in the parent's space.
    EXPECT_EQ(Vec2(corners[0]), Vec2(1000 - 180, 500 - 60));
    EXPECT_EQ(Vec2(corners[1]), Vec2(1000 - 180, 500 + 20));
    EXPECT_EQ(Vec2(corners[2]), Vec2(1000 + 140, 500 + 20));
    EXPECT_EQ(Vec2(corners[3]), Vec2(1000 + 140, 500 - 60));
    EXPECT_TRUE(child.containsScreenPoint({1000, 500}));
    // The right edge lies at 1140, so this point is one unit outside.
    EXPECT_FALSE(child.containsScreenPoint({1000 + 141, 500}));
}

TEST_F(RectTransformLayout, MovingTheTransformMovesTheAnchoredPositionAndLayoutKeepsIt) {
    child.anchoredPosition = {10, 5};
    child.applyLayout();
    // Moves the transform behind the layout's back. The next pass has to take the move into
    // anchoredPosition instead of writing the old (10, 5) over it.
    child.transform().setLocalPosition({40, -15, 0});
    child.applyLayout();
    EXPECT_EQ(child.anchoredPosition, Vec2(40, -15));
    EXPECT_EQ(Vec2(child.transform().localPosition()), Vec2(40, -15)) << "not pulled back";
    parent.sizeDelta = {400, 100}; // the parent's growth still carries a stretched child
    // The anchor is now the middle of the parent's right edge, at x = 400 / 2 = 200, and the kept
    // offset of 40 gives 240.
    child.anchorMin = child.anchorMax = {1, 0.5f};
    child.applyLayout();
    EXPECT_EQ(Vec2(child.transform().localPosition()), Vec2(240, -15));
}

} // namespace
