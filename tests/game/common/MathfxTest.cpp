/*
 * Checks the easing, angle and geometry helpers against hand-worked values. The curves are called
 * as (start, end, t) and must give the start at t = 0 and the end at t = 1; the vector overloads
 * are compared with the scalar ones.
 */
#include "game/common/Mathfx.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;
using game::Mathfx;

namespace {

TEST(MathfxTest, EasedCurvesRunFromStartToEnd) {
    using Curve = float (*)(float, float, float);
    // The cast picks the float overload; names such as Hermite also have vector versions.
    for (const Curve curve : {Curve(&Mathfx::Hermite), Curve(&Mathfx::Sinerp),
                              Curve(&Mathfx::Coserp), Curve(&Mathfx::Berp), Curve(&Mathfx::Lerp)}) {
        EXPECT_NEAR(curve(2, 6, 0), 2, 1e-5f);
        EXPECT_NEAR(curve(2, 6, 1), 6, 1e-5f);
    }
    // Hermite is symmetric about the middle; sine starts fast, cosine slow.
    EXPECT_FLOAT_EQ(Mathfx::Hermite(0, 10, 0.5f), 5);
    // This is t² × (3 - 2t) at t = 0.25, giving 1.5625 of 10.
    EXPECT_FLOAT_EQ(Mathfx::Hermite(0, 10, 0.25f), 10 * 0.0625f * 2.5f);
    EXPECT_GT(Mathfx::Sinerp(0, 10, 0.25f), 2.5f);
    EXPECT_LT(Mathfx::Coserp(0, 10, 0.25f), 2.5f);
    // Lerp is not clamped: t = 1.5 runs past the end, where Berp below stops at it.
    EXPECT_FLOAT_EQ(Mathfx::Lerp(0, 10, 1.5f), 15);
}

TEST(MathfxTest, BerpOvershootsAndIsClamped) {
    float highest = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Mathfx::Berp(0, 1, float(i) / 100));
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(Mathfx::Berp(0, 1, 2), 1);
    EXPECT_FLOAT_EQ(Mathfx::Berp(0, 1, -1), 0);
}

TEST(MathfxTest, SmoothStepBounceAndApprox) {
    EXPECT_FLOAT_EQ(Mathfx::SmoothStep(-5, 0, 10), 0);
    EXPECT_FLOAT_EQ(Mathfx::SmoothStep(5, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(Mathfx::SmoothStep(15, 0, 10), 1);
    EXPECT_FLOAT_EQ(Mathfx::Bounce(1), 0);
    // 6.28 falls just short of a full turn, so the expected value is about 0.003 and not 0.
    EXPECT_NEAR(Mathfx::Bounce(0), std::abs(std::sin(6.28f)), 1e-6f);
    EXPECT_TRUE(Mathfx::Approx(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(Mathfx::Approx(1.0f, 1.1f, 0.1f));
    EXPECT_TRUE(Mathfx::Approx(Vec3(0, 0, 0), Vec3(0.3f, 0.4f, 0), 0.51f));
    EXPECT_FALSE(Mathfx::Approx(Vec3(0, 0, 0), Vec3(0.3f, 0.4f, 0), 0.5f));
}

TEST(MathfxTest, ClerpTurnsTheShortWayRound) {
    // The result is not wrapped into 0 to 360: half of the 20-degree way from 350 gives 360, while
    // the way down from 10 gives 0.
    EXPECT_FLOAT_EQ(Mathfx::Clerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathfx::Clerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathfx::Clerp(10, 100, 0.5f), 55);
}

TEST(MathfxTest, VectorOverloadsApplyTheCurvePerComponent) {
    const Vec3 start{0, 10, -4};
    const Vec3 end{10, 0, 4};
    const Vec3 eased = Mathfx::Hermite(start, end, 0.25f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(eased[i], Mathfx::Hermite(start[i], end[i], 0.25f));
    }
    const Vec2 flat = Mathfx::Berp(Vec2(0, 1), Vec2(1, 0), 0.3f);
    EXPECT_FLOAT_EQ(flat.x, Mathfx::Berp(0, 1, 0.3f));
    EXPECT_FLOAT_EQ(flat.y, Mathfx::Berp(1, 0, 0.3f));
}

TEST(MathfxTest, NearestPointOnTheLineAndOnTheSegment) {
    const Vec3 a{0, 0, 0};
    const Vec3 b{4, 0, 0};
    EXPECT_EQ(Mathfx::NearestPoint(a, b, {2, 3, 0}), Vec3(2, 0, 0));
    // The plain form projects onto the endless line, so x = 7 lies beyond b; the strict form stops
    // at the nearer end.
    EXPECT_EQ(Mathfx::NearestPoint(a, b, {7, 1, 0}), Vec3(7, 0, 0));
    EXPECT_EQ(Mathfx::NearestPointStrict(a, b, {7, 1, 0}), b);
    EXPECT_EQ(Mathfx::NearestPointStrict(a, b, {-3, 1, 0}), a);
    // A line of no length has one point.
    EXPECT_EQ(Mathfx::NearestPoint(a, a, {1, 1, 1}), a);
}

} // namespace
