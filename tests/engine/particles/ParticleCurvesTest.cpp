/*
 * Checks how keyed curves and colour gradients are read at a given time, and how a gradient
 * repairs bad keys. Two tables of cases each feed one parameterised body that builds its curve or
 * gradient afresh, so no case depends on another. The plain tests at the end cover a gradient
 * without keys and one whose keys need sorting and clamping.
 */
#include "engine/particles/ColorGradient.h"
#include "engine/particles/LinearCurve.h"
#include "engine/particles/ParticleFieldCheck.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

struct CurveCase {
    const char* name;
    std::vector<Vec2> keys;
    float t;
    float expected;
};

class CurveAt : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveAt, ReadsStraightLinesBetweenKeys) {
    LinearCurve curve;
    curve.keys = GetParam().keys;
    EXPECT_FLOAT_EQ(curve.evaluate(GetParam().t), GetParam().expected);
}

// Each key is a time and a value. At 0.35, half way from 0.2 to 0.5, the value is half way from 0
// to 2, so 1; at 0.75, half way from 0.5 to 1, it is 1.5.
const std::vector<Vec2> kRiseAndFall{{0.2f, 0}, {0.5f, 2}, {1, 1}};

INSTANTIATE_TEST_SUITE_P(
    Keys, CurveAt,
    testing::Values(CurveCase{"NoKeysIsOne", {}, 0.3f, 1},
                    CurveCase{"OneKeyHoldsEverywhere", {{0.5f, 3}}, 0.9f, 3},
                    CurveCase{"BeforeTheFirstKeyHoldsIt", kRiseAndFall, 0.1f, 0},
                    CurveCase{"OnAKey", kRiseAndFall, 0.5f, 2},
                    CurveCase{"BetweenRising", kRiseAndFall, 0.35f, 1},
                    CurveCase{"BetweenFalling", kRiseAndFall, 0.75f, 1.5f},
                    CurveCase{"AtTheEnd", kRiseAndFall, 1, 1},
                    CurveCase{"PastTheEndHoldsTheLast", kRiseAndFall, 1.5f, 1},
                    CurveCase{"AStepAtOneTime", {{0, 0}, {0.5f, 0}, {0.5f, 4}, {1, 4}}, 0.5f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct GradientCase {
    const char* name;
    float t;
    Color expected;
};

class GradientAt : public testing::TestWithParam<GradientCase> {};

// Red to blue, with a green key in the middle; alpha holds 1 to 0.25, then fades to 0.
TEST_P(GradientAt, MixesColourAndAlphaKeysApart) {
    ColorGradient gradient;
    // A colour key holds time, red, green and blue; an alpha key holds time and alpha. The key
    // times differ on purpose, so a reader that used one list's times for the other would fail.
    gradient.colorKeys = {{0, 1, 0, 0}, {0.5f, 0, 1, 0}, {1, 0, 0, 1}};
    gradient.alphaKeys = {{0.25f, 1}, {1, 0}};
    const Color c = gradient.evaluate(GetParam().t);
    const Color& e = GetParam().expected;
    EXPECT_NEAR(c.r, e.r, 1e-6);
    EXPECT_NEAR(c.g, e.g, 1e-6);
    EXPECT_NEAR(c.b, e.b, 1e-6);
    EXPECT_NEAR(c.a, e.a, 1e-6);
}

// At 0.625 the colour is a quarter of the way from green to blue, while alpha is half way through
// its fade: (0.625 - 0.25) / 0.75 = 0.5.
INSTANTIATE_TEST_SUITE_P(Times, GradientAt,
                         testing::Values(GradientCase{"Born", 0, {1, 0, 0, 1}},
                                         GradientCase{"AQuarter", 0.25f, {0.5f, 0.5f, 0, 1}},
                                         GradientCase{"AHalf", 0.5f, {0, 1, 0, 2.0f / 3}},
                                         GradientCase{
                                             "FiveEighths", 0.625f, {0, 0.75f, 0.25f, 0.5f}},
                                         GradientCase{"Gone", 1, {0, 0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColorGradientTest, NoKeysIsOpaqueWhite) {
    EXPECT_TRUE(ColorGradient{}.evaluate(0.4f) == Color::white());
}

TEST(ColorGradientTest, OutOfOrderKeysAreSortedAndStrayTimesPulledIn) {
    ColorGradient gradient;
    // Sanitizing pulls the time -0.5 up to 0 and the alpha time 2 down to 1, and puts both lists
    // in time order.
    gradient.colorKeys = {{1, 0, 0, 1}, {-0.5f, 1, 0, 0}};
    gradient.alphaKeys = {{2, 0}, {0, 1}};
    ParticleFieldCheck check("Glitter");
    gradient.sanitize(check, "colors", "alphas");
    EXPECT_EQ(gradient.colorKeys[0][0], 0);
    EXPECT_EQ(gradient.colorKeys[0][1], 1) << "the red key first";
    EXPECT_EQ(gradient.alphaKeys[1], Vec2(1, 0));
    EXPECT_FLOAT_EQ(gradient.evaluate(0.5f).a, 0.5f);
}

} // namespace
