/*
 * Checks how a canvas gets its scale and area, and which graphics a point on the screen hits. The
 * scaling cases ask a scaler directly for the factor of a given screen, without any canvas. The
 * canvas tests then run a layout and compare the corners of a stretched child with the screen or a
 * camera's viewport. The raycast tests collect the names of the hit objects, so both the order of
 * the hits and the reasons for skipping a graphic can be read from a list.
 */
#include "engine/ui/CanvasScaler.h"
#include "UiFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::RaycastResult;
using engine::ui::RectTransform;
using engine::ui::ScreenMatchMode;
using engine::ui::UiScaleMode;
using testing::ElementsAre;
using ui_testing::kScreen;

namespace {

struct ScaleCase {
    const char* name;
    UiScaleMode mode;
    float match;
    Vec2 screen;
    float expected;
    // Kept last with a default so that the cases about matching width or height can leave it out.
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
};

class CanvasScaling : public ui_testing::UiFixture,
                      public testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesForTheScreenFromAReferenceResolution) {
    const ScaleCase& c = GetParam();
    auto& scaler = object().addComponent<CanvasScaler>();
    scaler.uiScaleMode = c.mode;
    // Set for every case although the constant mode is the one that uses it. The screen-size cases
    // expect values such as 1 and 0.5, which would be doubled if this factor leaked into them.
    scaler.scaleFactor = 2;
    scaler.referenceResolution = {800, 600};
    scaler.matchWidthOrHeight = c.match;
    scaler.screenMatchMode = c.matchMode;
    EXPECT_NEAR(scaler.scaleFor(c.screen), c.expected, 1e-5f);
}

// The two ratios are screen width over 800 and screen height over 600, so 1600 by 600 gives 2 and
// 1. A match of 0 takes the first, 1 the second, and 0.5 blends them as powers: 2^0.5 * 1^0.5 =
// 1.4142136, where a plain average would give 1.5. Expand takes the smaller ratio and Shrink the
// larger. In those cases the match points at the side that would give the wrong answer: Expand on
// 800 by 1200 expects 1, while following the height would give 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaling,
    testing::Values(
        ScaleCase{"ConstantIgnoresTheScreen", UiScaleMode::ConstantPixelSize, 0, {400, 300}, 2},
        ScaleCase{"TwiceTheReference", UiScaleMode::ScaleWithScreenSize, 0, {1600, 1200}, 2},
        ScaleCase{"HalfTheReference", UiScaleMode::ScaleWithScreenSize, 1, {400, 300}, 0.5f},
        ScaleCase{"WideScreenFollowingWidth", UiScaleMode::ScaleWithScreenSize, 0, {1600, 600}, 2},
        ScaleCase{"WideScreenFollowingHeight", UiScaleMode::ScaleWithScreenSize, 1, {1600, 600}, 1},
        ScaleCase{"WideScreenHalfwayInLogSpace",
                  UiScaleMode::ScaleWithScreenSize,
                  0.5f,
                  {1600, 600},
                  1.4142136f},
        ScaleCase{"MatchBeyondOneCountsAsOne", UiScaleMode::ScaleWithScreenSize, 3, {1600, 600}, 1},
        // The match is not read by the other two modes.
        ScaleCase{"ExpandKeepsAWideLayoutWholeOnANarrowScreen",
                  UiScaleMode::ScaleWithScreenSize,
                  1,
                  {800, 1200},
                  1,
                  ScreenMatchMode::Expand},
        ScaleCase{"ExpandKeepsATallLayoutWholeOnAWideScreen",
                  UiScaleMode::ScaleWithScreenSize,
                  0,
                  {1600, 600},
                  1,
                  ScreenMatchMode::Expand},
        ScaleCase{"ShrinkFillsAWideScreen",
                  UiScaleMode::ScaleWithScreenSize,
                  1,
                  {1600, 600},
                  2,
                  ScreenMatchMode::Shrink},
        ScaleCase{"ShrinkFillsANarrowScreen",
                  UiScaleMode::ScaleWithScreenSize,
                  0,
                  {400, 600},
                  1,
                  ScreenMatchMode::Shrink}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

class CanvasRoot : public ui_testing::UiFixture {};

TEST_F(CanvasRoot, AScaledCanvasRectIsTheScreenInUiUnits) {
    Canvas& root = canvas();
    auto& scaler = root.gameObject().addComponent<CanvasScaler>();
    scaler.uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {640, 360};
    auto& full = element(root, "full", {0, 0}, {0, 0});
    // The anchors now span the whole parent and the offsets are zero, so this child's corners are
    // the canvas's corners.
    full.anchorMax = Vec2(1);
    ui().layout();
    EXPECT_FLOAT_EQ(root.scaleFactor(), 2);
    // The screen is 1280 by 720 and both ratios to the reference are 2, so the result does not
    // depend on the match. The canvas's own rect is in UI units around its centre, hence -320 and
    // -180, while the world corners below come out in pixels.
    EXPECT_EQ(root.gameObject().getComponent<RectTransform>()->rect(),
              (Rect{-320, -180, 640, 360}));
    const auto corners = full.worldCorners();
    EXPECT_EQ(Vec2(corners[0]), Vec2(0, 0));
    EXPECT_EQ(Vec2(corners[2]), kScreen);
}

TEST_F(CanvasRoot, ThroughACameraTheCanvasFillsThatCamerasViewport) {
    Canvas& root = canvas();
    auto& camera = object("Camera").addComponent<Camera>();
    // The view starts a quarter of the way across and is half the screen wide, so on 1280 pixels
    // the canvas must run from x = 320 to x = 960 at full height.
    camera.viewport = {0.25f, 0, 0.5f, 1};
    root.renderMode = ui::RenderMode::ScreenSpaceCamera;
    root.worldCamera = Ref<Camera>(camera);
    auto& full = element(root, "full", {0, 0}, {0, 0});
    full.anchorMax = Vec2(1);
    ui().layout();
    const auto corners = full.worldCorners();
    EXPECT_EQ(Vec2(corners[0]), Vec2(kScreen.x * 0.25f, 0));
    EXPECT_EQ(Vec2(corners[2]), Vec2(kScreen.x * 0.75f, kScreen.y));
    // The canvas still refers to this camera, so the next layout must notice that it is disabled
    // and fall back to the whole screen.
    camera.setEnabled(false);
    ui().layout();
    EXPECT_EQ(Vec2(full.worldCorners()[2]), kScreen) << "without a live camera: the screen";
}

TEST_F(CanvasRoot, ABadReferenceResolutionIsReportedOnceAndScalesByOne) {
    auto& scaler = canvas().gameObject().addComponent<CanvasScaler>();
    scaler.uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    // A zero width cannot be divided by. The scaler falls back to 1, and three frames must leave
    // one error, not one per frame.
    scaler.referenceResolution = {0, 600};
    frames(3);
    EXPECT_EQ(takeErrors().size(), 1u);
    EXPECT_FLOAT_EQ(scaler.scaleFor(kScreen), 1);
}

class Raycasts : public ui_testing::UiFixture {
protected:
    // Runs the layout first so that the hits are tested against current rectangles, then keeps the
    // order in which the raycast returns them.
    std::vector<std::string> namesAt(Vec2 point) {
        ui().layout();
        std::vector<std::string> names;
        for (const RaycastResult& hit : ui().events().raycastAll(point)) {
            names.push_back(hit.gameObject->name());
        }
        return names;
    }
};

TEST_F(Raycasts, ListGraphicsFrontToBackAcrossCanvasesAndSiblings) {
    Canvas& front = canvas("front", 5);
    Canvas& back = canvas("back", 1);
    Canvas& overlay = canvas("overlay", 0);
    // This canvas has the lowest order of the three, 0 against 5 and 1, yet must come first in the
    // list: the sorting layer is compared before the order.
    overlay.sortingLayer = SortingLayer::FrontUI;
    image(back, "backPanel", {0, 0}, {500, 500});
    ui::Image& first = image(front, "first", {100, 100}, {300, 300});
    image(first, "firstChild", {0, 0}, {50, 50});
    image(front, "second", {200, 200}, {400, 400});
    image(overlay, "top", {250, 250}, {260, 260});
    // Within a canvas the later sibling is in front, so second precedes first. At {120, 120} the
    // child, which covers 100 to 150, comes before its own parent.
    EXPECT_THAT(namesAt({255, 255}), ElementsAre("top", "second", "first", "backPanel"));
    EXPECT_THAT(namesAt({120, 120}), ElementsAre("firstChild", "first", "backPanel"));
    EXPECT_TRUE(namesAt({600, 600}).empty());
}

TEST_F(Raycasts, SkipNonTargetsDisabledGraphicsAndInactiveObjects) {
    Canvas& root = canvas();
    // All the images share one rectangle, so a name missing from the result was left out for its
    // state and not for its place.
    image(root, "target", {0, 0}, {100, 100});
    image(root, "notTarget", {0, 0}, {100, 100}).raycastTarget = false;
    image(root, "disabled", {0, 0}, {100, 100}).setEnabled(false);
    image(root, "inactive", {0, 0}, {100, 100}).gameObject().setActive(false);
    ui::Image& underInactive = image(root, "parentOff", {0, 0}, {100, 100});
    // This child is active itself and is skipped because its parent is not.
    image(underInactive, "childOfInactive", {0, 0}, {100, 100});
    underInactive.gameObject().setActive(false);
    EXPECT_THAT(namesAt({50, 50}), ElementsAre("target"));
    root.gameObject().setActive(false);
    EXPECT_TRUE(namesAt({50, 50}).empty());
}

TEST_F(Raycasts, PointerOverUiFollowsTheTouch) {
    image(canvas(), "panel", {0, 0}, {100, 100});
    touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(ui().events().isPointerOverUI());
    EXPECT_TRUE(ui().events().isPointerOverUI(0));
    touch(TouchPhase::Moved, {150, 50});
    EXPECT_FALSE(ui().events().isPointerOverUI());
    // Moves back over the panel before lifting, so the final false comes from the release and not
    // from the finger's position.
    touch(TouchPhase::Moved, {60, 50});
    touch(TouchPhase::Ended, {60, 50});
    EXPECT_FALSE(ui().events().isPointerOverUI()) << "a lifted finger is over nothing";
}

} // namespace
