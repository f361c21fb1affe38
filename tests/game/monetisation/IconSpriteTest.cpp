// A downloaded icon as the panel shows it: the whole picture, centred, 100 pixels a unit.
#include "game/monetisation/IconSprite.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

// Turns small pictures of raw RGBA bytes into sprites and checks the area, pivot and scale, then
// feeds in pictures whose bytes and size do not fit together.
class IconSpriteTest : public testing_support::EngineTest {};

TEST_F(IconSpriteTest, IsTheWholePictureCentredAtAHundredPixelsAUnit) {
    // Four bytes a pixel: 4 x 2 pixels need 32 bytes.
    const engine::platform::Picture picture{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
    const engine::AssetRef<engine::Sprite> sprite = game::iconSprite(picture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->area(), (engine::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->pivot(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->texture().width(), 4);
}

TEST_F(IconSpriteTest, PixelsThatDoNotFillThePictureMakeNoSprite) {
    // 12 bytes are only three of the eight pixels; the 0x0 picture has matching bytes but no area.
    EXPECT_FALSE(game::iconSprite({4, 2, std::vector<std::uint8_t>(12, 0)}));
    EXPECT_FALSE(game::iconSprite({0, 0, {}}));
    EXPECT_THAT(takeErrors(), testing::Contains(testing::HasSubstr("do not make 4x2 pixels")));
}

} // namespace
