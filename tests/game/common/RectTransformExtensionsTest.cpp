/*
 * Checks helpers that read and change a UI rectangle's size, anchors, scale and place. They all
 * work on one 200 × 100 panel whose pivot is off centre, so each edge lies at a different distance
 * from the pivot and a mix-up of sides shows in the numbers.
 */
#include "game/common/RectTransformExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using game::RectTransformExtensions;

namespace {

class RectTransformExtensionsTest : public ui_testing::UiFixture {
protected:
    // 200 × 100, pivot a quarter in from the left and bottom.
    ui::RectTransform& panel() {
        ui::RectTransform& rect = element(canvas(), "panel", {100, 100}, {300, 200});
        rect.pivot = {0.25f, 0.25f};
        return rect;
    }
    static Vec2 placed(const ui::RectTransform& rect) {
        return Vec2(rect.transform().localPosition());
    }
};

TEST_F(RectTransformExtensionsTest, SizeAndAnchors) {
    ui::RectTransform& rect = panel();
    EXPECT_EQ(RectTransformExtensions::GetSize(rect), Vec2(200, 100));
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetWidth(rect), 200);
    EXPECT_FLOAT_EQ(RectTransformExtensions::GetHeight(rect), 100);
    RectTransformExtensions::SetPivotAndAnchors(rect, {1, 0});
    EXPECT_EQ(rect.pivot, Vec2(1, 0));
    EXPECT_EQ(rect.anchorMin, Vec2(1, 0));
    EXPECT_EQ(rect.anchorMax, Vec2(1, 0));
    rect.transform().setLocalScale({2, 3, 1});
    // The scale starts uneven, so a reset of just one axis would be noticed.
    RectTransformExtensions::SetDefaultScale(rect);
    EXPECT_EQ(rect.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(RectTransformExtensionsTest, CornersPlaceThePivot) {
    ui::RectTransform& rect = panel();
    // A depth of 7 is set first to show, in the last check, that none of the placing calls touches
    // z.
    rect.transform().setLocalPosition({0, 0, 7});
    RectTransformExtensions::SetLeftBottomPosition(rect, {10, 20});
    // The pivot lies 0.25 × 200 = 50 from the left and 0.25 × 100 = 25 from the bottom, which
    // leaves 150 to the right edge and 75 to the top. Each call places its corner afresh at (10,
    // 20), regardless of the call before.
    EXPECT_EQ(placed(rect), Vec2(10 + 50, 20 + 25));
    RectTransformExtensions::SetLeftTopPosition(rect, {10, 20});
    EXPECT_EQ(placed(rect), Vec2(10 + 50, 20 - 75));
    RectTransformExtensions::SetRightBottomPosition(rect, {10, 20});
    EXPECT_EQ(placed(rect), Vec2(10 - 150, 20 + 25));
    RectTransformExtensions::SetRightTopPosition(rect, {10, 20});
    EXPECT_EQ(placed(rect), Vec2(10 - 150, 20 - 75));
    RectTransformExtensions::SetPositionOfPivot(rect, {1, 2});
    EXPECT_EQ(rect.transform().localPosition(), Vec3(1, 2, 7));
}

TEST_F(RectTransformExtensionsTest, ResizingKeepsThePivotPoint) {
    ui::RectTransform& rect = panel();
    const Vec2 before = rect.anchoredPosition;
    // The panel grows by 200 each way around a fixed pivot: 50 to the left and below, 150 to the
    // right and above.
    RectTransformExtensions::SetSize(rect, {400, 300});
    EXPECT_EQ(RectTransformExtensions::GetSize(rect), Vec2(400, 300));
    EXPECT_EQ(rect.anchoredPosition, before);
    RectTransformExtensions::SetWidth(rect, 80);
    // Each single-axis setter must leave the other side's length as it was.
    EXPECT_EQ(RectTransformExtensions::GetSize(rect), Vec2(80, 300));
    RectTransformExtensions::SetHeight(rect, 40);
    EXPECT_EQ(RectTransformExtensions::GetSize(rect), Vec2(80, 40));
    EXPECT_EQ(rect.anchoredPosition, before);
}

} // namespace
