/*
 * Checks clippedArea(), which measures how much of a triangle lies within a rectangle of the given
 * width and height with a corner at the origin.
 */
#include "engine/render/ClippedArea.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

struct Case {
    std::string name;
    Vec2 a, b, c;
    float area; // inside the 100 × 50 rectangle
};

class ClippedAreaTest : public testing::TestWithParam<Case> {};

// The corners are passed in both orders, since a signed area would turn negative for one of them.
TEST_P(ClippedAreaTest, IsTheAreaInsideTheRectangleWhicheverWayTheTriangleWinds) {
    const Case& c = GetParam();
    EXPECT_NEAR(clippedArea(c.a, c.b, c.c, 100, 50), c.area, 1e-3f);
    EXPECT_NEAR(clippedArea(c.c, c.b, c.a, 100, 50), c.area, 1e-3f);
}

// In "HalfOverTheLeftEdge" the whole triangle measures 200, and the tip left of x = 0 is 10 × 10 /
// 2 = 50, which leaves 150.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClippedAreaTest,
    testing::Values(Case{"Inside", {10, 10}, {30, 10}, {10, 30}, 200},
                    Case{"HalfOverTheLeftEdge", {-10, 0}, {10, 0}, {10, 20}, 150},
                    Case{"Outside", {-30, -30}, {-10, -30}, {-10, -10}, 0},
                    // Half of a 200 × 100 quad centred on the rectangle: half its area.
                    Case{"OverEveryEdge", {-50, -25}, {150, -25}, {150, 75}, 2500},
                    Case{"FlatTriangle", {0, 0}, {50, 0}, {100, 0}, 0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
