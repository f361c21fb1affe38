/*
 * Checks the easing curves against tables of reference values, then the conversion between eases
 * and their names. One table samples each plain curve at three points with the default shape, and
 * its entries also serve for the tests of exact ends and of names. A second table gives single
 * points for curves whose shape is set, among them the flashes. The last test walks the enum's
 * member list and checks that an unknown name is refused with one log line.
 */
#include "engine/tween/Ease.h"

#include "engine/log/Log.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    std::array<float, 3> expected; // at 0.2, 0.5 and 0.8
};

// Computed from Robert Penner's equations in their original (t, b, c, d) form, with b = 0,
// c = 1, d = 1, an overshoot and amplitude of 1.70158 and the default periods.
const EaseCase kEaseCases[] = {
    {Ease::Linear, {0.2f, 0.5f, 0.8f}},
    {Ease::InSine, {0.04894348f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.309017f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.0954915f, 0.5f, 0.9045085f}},
    {Ease::InQuad, {0.04f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.36f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.08f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.008f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.488f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.032f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.0016f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.5904f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.0128f, 0.5f, 0.9872f}},
    {Ease::InQuint, {0.00032f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.67232f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.00512f, 0.5f, 0.99488f}},
    {Ease::InExpo, {0.00390625f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.75f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.0078125f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.0202041f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.6f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.04174243f, 0.5f, 0.9582576f}},
    {Ease::InElastic, {-0.006610468f, -0.05288374f, -0.4230699f}},
    {Ease::OutElastic, {0.8269301f, 0.9783663f, 0.9972958f}},
    {Ease::InOutElastic, {0.005408435f, 0.5f, 1.013221f}},
    {Ease::InBack, {-0.04645056f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.7058022f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.09255566f, 0.5f, 1.092556f}},
    {Ease::InBounce, {0.06f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.3025f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.11375f, 0.5f, 0.88625f}},
};

class EaseValues : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheReferenceEquations) {
    const EaseCase& c = GetParam();
    // Must stay in step with the order of EaseCase::expected, as the two are matched by index.
    const float fractions[] = {0.2f, 0.5f, 0.8f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(evaluateEase(c.ease, fractions[i]), c.expected[i], 2e-6f)
            << "at " << fractions[i];
    }
}

// Compares exactly, with no tolerance. The formulas alone do not give this: 2^(10(t - 1)) for
// InExpo is about 0.001 at t = 0, so the ends need handling of their own. Fractions outside 0 to 1
// are held to the nearer end.
TEST_P(EaseValues, StartAndEndExactly) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(evaluateEase(ease, 0), 0.0f);
    EXPECT_EQ(evaluateEase(ease, 1), 1.0f);
    EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f) << "before the start is the start";
    EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f) << "after the end is the end";
}

TEST_P(EaseValues, ParseFromTheirNames) {
    const Ease ease = GetParam().ease;
    EXPECT_EQ(parseEase(easeName(ease)), ease);
}

// Names each test after its ease, so an ease listed twice in the table would give two tests the
// same name, which GoogleTest rejects.
std::string easeCaseName(const testing::TestParamInfo<EaseCase>& info) {
    return std::string(easeName(info.param.ease));
}

// The flash eases are left out of this table: with an even number of flashes they end at 0, which
// StartAndEndExactly would not accept.
INSTANTIATE_TEST_SUITE_P(Penner, EaseValues, testing::ValuesIn(kEaseCases), easeCaseName);

struct ShapeCase {
    const char* name;
    Ease ease;
    // Two numbers whose meaning depends on the ease: overshoot first for Back, amplitude and
    // period for Elastic, the number of flashes and their fading for Flash.
    EaseShape shape;
    float t;
    float expected;
};

// OutBack with overshoot 3 at 0.5 is (-0.5)^2 * (4 * -0.5 + 3) + 1 = 1.25. The elastic amplitude
// 0.5 counts as 1, which puts the sine at zero at 0.3 and gives 1.0. With three flashes, 1/6 is
// halfway through the first: 0.5 squared is 0.25 for InFlash, and 1 - 0.25 = 0.75 for OutFlash.
// With fading 1, the dip at 2/3 reaches only 2/3 instead of 0.
const ShapeCase kShapeCases[] = {
    // Penner's equations with the overshoot s, the amplitude a and the period p given.
    {"BackOvershoot3", Ease::OutBack, {3.0f, 0}, 0.5f, 1.25f},
    {"ElasticAmplitudeBelowOne", Ease::OutElastic, {0.5f, 0.4f}, 0.3f, 1.0f},
    {"ElasticAmplitude2Period05", Ease::InOutElastic, {2.0f, 0.5f}, 0.3f, -0.04182066f},
    // Three flashes: up, down, up, each a third of the time.
    {"FlashThreeAtAThird", Ease::Flash, {3, 0}, 1 / 3.0f, 1.0f},
    {"FlashThreeAtHalf", Ease::Flash, {3, 0}, 0.5f, 0.5f},
    {"FlashThreeAtTwoThirds", Ease::Flash, {3, 0}, 2 / 3.0f, 0.0f},
    {"InFlashHalfwayThroughTheFirst", Ease::InFlash, {3, 0}, 1 / 6.0f, 0.25f},
    {"OutFlashHalfwayThroughTheFirst", Ease::OutFlash, {3, 0}, 1 / 6.0f, 0.75f},
    {"InOutFlashQuarterThroughTheFirst", Ease::InOutFlash, {3, 0}, 1 / 12.0f, 0.125f},
    {"FadingFlashesSwingLessLater", Ease::Flash, {3, 1}, 2 / 3.0f, 1 - 1 / 3.0f},
    {"GrowingFlashesSwingLessEarlier", Ease::Flash, {3, -1}, 1 / 6.0f, 1 - 0.5f / 6.0f},
    {"EvenFlashesEndAtTheStart", Ease::Flash, {2, 0}, 1.0f, 0.0f},
    {"EvenFlashesPeakHalfway", Ease::OutFlash, {2, 0}, 0.5f, 1.0f},
};

class EaseShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(EaseShapes, FollowTheirParameters) {
    const ShapeCase& c = GetParam();
    EXPECT_NEAR(evaluateEase(c.ease, c.t, c.shape), c.expected, 2e-6f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EaseShapes, testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the enum's own member list, so a new ease is covered without being added to a table
// here.
TEST(EaseNames, EveryMemberNameParsesToItsValueAndUnknownNamesAreLogged) {
    for (const EnumMember& member : EnumInfo<Ease>::members) {
        EXPECT_EQ(parseEase(member.name), static_cast<Ease>(member.value)) << member.name;
        EXPECT_EQ(easeName(static_cast<Ease>(member.value)), member.name);
    }
    // Holds while the values run from 0 without gaps and InOutFlash is the last. An ease added
    // after it makes this line fail until the line names the new last member.
    EXPECT_EQ(std::size(EnumInfo<Ease>::members), static_cast<std::size_t>(Ease::InOutFlash) + 1);
    const std::uint64_t from = Log::nextSequence();
    // Differs from a real name only in the case of its first letter, so a comparison that ignores
    // case would wrongly accept it.
    EXPECT_EQ(parseEase("outBack"), std::nullopt) << "names are exact";
    const auto lines = Log::linesSince(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("outBack"), std::string::npos);
}

} // namespace
