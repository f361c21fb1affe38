// A picture's element keeps its shape on any screen: shown whole or covering its parent,
// centred either way.
#include "engine/ui/AspectRatioFitter.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::ui::AspectMode;
using engine::ui::AspectRatioFitter;

namespace {

struct FitCase {
    const char* name;
    AspectMode mode;
    float ratio;
    Vec2 parent;
    // Held as x, y, width and height. A picture larger than its parent starts at a negative x or
    // y, because centring pushes it out equally on both sides.
    Rect expected; // from the parent's lower left corner
};

class AspectRatioFitting : public ui_testing::UiFixture,
                           public testing::WithParamInterface<FitCase> {};

TEST_P(AspectRatioFitting, SizesTheElementAndCentresItInItsParent) {
    const FitCase& c = GetParam();
    ui::Canvas& root = canvas();
    ui::RectTransform& parent = element(root, "parent", {0, 0}, c.parent);
    ui::RectTransform& picture = element(parent, "picture", {10, 20}, {30, 40});
    // The box was placed from {10, 20} to {30, 40}. Moving the pivot to its middle afterwards
    // leaves the pivot's position at {10, 20} and lets the 20 by 20 box spread around it, which is
    // why an untouched picture reads {0, 10, 20, 20}.
    picture.pivot = Vec2(0.5f);
    auto& fitter = picture.gameObject().addComponent<AspectRatioFitter>();
    fitter.aspectMode = c.mode;
    fitter.aspectRatio = c.ratio;
    ui().layout();
    const Rect placed = picture.rect();
    const Vec3 centre = picture.transform().localPosition();
    // The rect is measured from the picture's own pivot and the local position says where that
    // pivot lies in the parent, so adding the two gives the corner the table uses.
    EXPECT_EQ((Rect{centre.x + placed.x, centre.y + placed.y, placed.width, placed.height}),
              c.expected);
}

// The ratio is width over height. Enveloping 800 by 200 at ratio 2 keeps the width, making the
// height 400 and y (200 - 400) / 2 = -100. Fitting the same parent keeps the height, making the
// width 400 and x (800 - 400) / 2 = 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, AspectRatioFitting,
    testing::Values(FitCase{"EnvelopeOnAWideParentTakesItsWidth",
                            AspectMode::EnvelopeParent,
                            2,
                            {800, 200},
                            {0, -100, 800, 400}},
                    FitCase{"EnvelopeOnATallParentTakesItsHeight",
                            AspectMode::EnvelopeParent,
                            2,
                            {200, 400},
                            {-300, 0, 800, 400}},
                    FitCase{"FitInAWideParentTakesItsHeight",
                            AspectMode::FitInParent,
                            2,
                            {800, 200},
                            {200, 0, 400, 200}},
                    FitCase{"FitInATallParentTakesItsWidth",
                            AspectMode::FitInParent,
                            2,
                            {200, 400},
                            {0, 150, 200, 100}},
                    FitCase{"NoneLeavesItAlone", AspectMode::None, 2, {800, 200}, {0, 10, 20, 20}},
                    FitCase{"ANonPositiveRatioLeavesItAlone",
                            AspectMode::EnvelopeParent,
                            0,
                            {800, 200},
                            {0, 10, 20, 20}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
