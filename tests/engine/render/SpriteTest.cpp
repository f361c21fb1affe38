/*
 * Loads sprites from resource files and builds them from textures, checking the area, pivot, scale
 * and bounds that result. Bad input gives a null sprite or texture and a logged error, which the
 * tests collect with takeErrors(). The last test follows a sprite's bounds through its renderer,
 * where position, scale and flip are applied.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::Contains;
using testing::HasSubstr;

namespace {

class SpriteTest : public testing_support::EngineTest {
protected:
    Resources& resources() { return Engine::resources(); }
};

TEST_F(SpriteTest, APngIsASpriteOfTheWholeImageAroundItsCentre) {
    AssetRef<Sprite> sprite = resources().load<Sprite>("render/quad");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture().width(), 4);
    EXPECT_EQ(sprite->texture().height(), 2);
    EXPECT_EQ(sprite->area(), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    // 4 by 2 pixels at 100 pixels per unit is 0.04 by 0.02 units; the central pivot puts the
    // lower-left corner half of that below zero.
    EXPECT_EQ(sprite->localBounds(), (Rect{-0.02f, -0.01f, 0.04f, 0.02f}));
    EXPECT_EQ(sprite->resourcePath(), "render/quad");
    // Equal handles show that the second load returned the same sprite instead of making another.
    EXPECT_EQ(resources().load<Sprite>("render/quad"), sprite) << "loaded once";
}

TEST_F(SpriteTest, ASettingsFileBesideThePngSetsPivotScaleAndArea) {
    AssetRef<Sprite> sprite = resources().load<Sprite>("render/pivoted");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->area(), (Rect{2, 0, 2, 2}));
    EXPECT_EQ(sprite->pivot(), Vec2(0, 0));
    // The area is 2 pixels wide and the bounds 1 unit, so the settings give 2 pixels per unit.
    // With the pivot at the corner, the bounds start at zero.
    EXPECT_EQ(sprite->localBounds(), (Rect{0, 0, 1, 1}));
}

struct Refusal {
    std::string name;
    std::string path;
    std::string said;
};

class SpriteRefusalTest : public SpriteTest, public testing::WithParamInterface<Refusal> {};

// The load gives null and also logs; Contains allows other errors beside the one looked for.
TEST_P(SpriteRefusalTest, IsNoneAndSaysWhy) {
    EXPECT_EQ(resources().load<Sprite>(GetParam().path), nullptr);
    EXPECT_THAT(takeErrors(), Contains(HasSubstr(GetParam().said)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteRefusalTest,
    testing::Values(Refusal{"Missing", "render/nothing-here", "there is no such resource"},
                    Refusal{"NotAnImage", "render/notanimage", "not a readable PNG"},
                    Refusal{"TruncatedChunk", "render/damaged/truncated-chunk",
                            "not a readable PNG"},
                    Refusal{"UnknownSetting", "render/badsettings", "'size' is not pivot"},
                    Refusal{"OutsideTheRoot", "../render/quad", "the path is refused"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(SpriteTest, AnAreaOutsideTheTextureOrANonPositiveScaleIsRefused) {
    auto texture = resources().load<Texture>("render/quad");
    ASSERT_TRUE(texture);
    // The area runs from x = 2 to 2 + 3 = 5, past the texture's width of 4.
    EXPECT_EQ(Sprite::create(texture, {2, 0, 3, 2}), nullptr);
    EXPECT_EQ(Sprite::create(texture, {0, 0, 4, 2}, {0.5f, 0.5f}, 0), nullptr);
    EXPECT_EQ(Sprite::create(nullptr, {0, 0, 1, 1}), nullptr);
    // One error for each refusal above. The valid call below shows that the texture itself was not
    // the cause.
    EXPECT_EQ(takeErrors().size(), 3u);
    EXPECT_NE(Sprite::create(texture, {0, 0, 4, 2}), nullptr);
}

TEST_F(SpriteTest, PixelsOfTheWrongCountMakeNoTexture) {
    const Color three[] = {Color::white(), Color::white(), Color::white()};
    // A 2 by 2 texture needs four pixels and gets three. The same three pixels fit 1 by 3 below.
    EXPECT_EQ(Texture::fromPixels(2, 2, three), nullptr);
    EXPECT_EQ(Texture::fromPixels(0, 3, three), nullptr);
    EXPECT_EQ(takeErrors().size(), 2u);
    EXPECT_NE(Texture::fromPixels(1, 3, three), nullptr);
}

TEST_F(SpriteTest, BoundsFollowTheTransformAndTheFlip) {
    GameObject& o = object();
    SpriteRenderer& renderer = o.addComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.bounds(), (Rect{0, 0, 0, 0})) << "no sprite, nothing covered";
    renderer.sprite = resources().load<Sprite>("render/pivoted"); // 1 × 1 from its lower left
    o.transform().setPosition({3, 1, 0});
    o.transform().setLocalScale({2, 3, 1});
    // The pivot is the lower-left corner, so the bounds start at the position (3, 1), and the
    // scale stretches 1 by 1 to 2 by 3.
    EXPECT_EQ(renderer.bounds(), (Rect{3, 1, 2, 3}));
    renderer.flipX = true;
    // The flip mirrors about the pivot, not the sprite's centre: the sprite now reaches from x = 3
    // back to 3 - 2 = 1.
    EXPECT_EQ(renderer.bounds(), (Rect{1, 1, 2, 3}));
}

} // namespace
