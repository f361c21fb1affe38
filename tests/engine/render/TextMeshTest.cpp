/*
 * Measures the bounds of text in world units. The tests change font size, character size, line
 * count and anchor, then compare bounds() before and after or against the object's position.
 * Ratios and tolerances are used because glyph sizes do not scale exactly.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <ostream>
#include <string>

using namespace engine;

namespace {

class TextMeshTest : public testing_support::EngineTest {
protected:
    TextMesh& text(std::string words) {
        TextMesh& t = object("text").addComponent<TextMesh>();
        t.text = std::move(words);
        return t;
    }
};

TEST_F(TextMeshTest, SizeFollowsFontSizeCharacterSizeAndLines) {
    TextMesh& t = text("Cat");
    const Rect one = t.bounds();
    t.fontSize *= 2;
    const Rect twice = t.bounds();
    EXPECT_NEAR(twice.height / one.height, 2, 0.15);
    t.characterSize = 0.5f;
    // Twice the font size at half the character size comes back to the first height, so a second
    // line then gives about twice that height.
    EXPECT_NEAR(t.bounds().height, one.height, one.height * 0.08);
    t.text = "Cat\nCat";
    EXPECT_NEAR(t.bounds().height / one.height, 2, 0.15);
}

TEST_F(TextMeshTest, EmptyTextCoversNothing) {
    TextMesh& t = text("");
    Quad quad;
    // No text means quad() reports false and the bounds have no width.
    EXPECT_FALSE(t.quad(quad));
    EXPECT_EQ(t.bounds().width, 0);
}

struct AnchorCase {
    std::string name;
    TextAnchor anchor;
    Vec2 origin; // where the object's origin sits in the text's bounds, 0..1
};

// GoogleTest prints a parameter with this operator; without it a failure would show the raw bytes.
std::ostream& operator<<(std::ostream& out, const AnchorCase& c) {
    return out << c.name;
}

class TextAnchorTest : public testing_support::EngineTest,
                       public testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAnchorTest, PutsTheOriginThere) {
    GameObject& o = object("text");
    o.transform().setPosition({2, 1, 0});
    TextMesh& text = o.addComponent<TextMesh>();
    text.text = "Capsule";
    text.anchor = GetParam().anchor;
    const Rect bounds = text.bounds();
    ASSERT_GT(bounds.width, 0);
    // The origin fraction picks a point of the bounds that must land on the object's position. For
    // UpperLeft, {0, 1}, the left edge is at x = 2 and the top edge at y = 1.
    EXPECT_NEAR(bounds.x + GetParam().origin.x * bounds.width, 2, 1e-4f);
    EXPECT_NEAR(bounds.y + GetParam().origin.y * bounds.height, 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextAnchorTest,
    testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, {0, 1}},
                    AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, {0.5f, 0.5f}},
                    AnchorCase{"LowerRight", TextAnchor::LowerRight, {1, 0}},
                    AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, {0, 0.5f}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return info.param.name; });

} // namespace
