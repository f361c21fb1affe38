/*
 * Turns a picture's bytes into engine colours, four bytes a pixel, and makes a texture and then a
 * sprite of them.
 */
#include "game/monetisation/IconSprite.h"

#include <vector>

namespace game {

engine::AssetRef<engine::Sprite> iconSprite(const engine::platform::Picture& picture) {
    std::vector<engine::Color> colours(picture.rgba.size() / 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Pixel i starts at byte 4 * i, so pixel 2 reads bytes 8 to 11.
        const std::uint8_t* p = &picture.rgba[i * 4];
        colours[i] = engine::Color{engine::channelFromByte(p[0]), engine::channelFromByte(p[1]),
                                   engine::channelFromByte(p[2]), engine::channelFromByte(p[3])};
    }
    return engine::Sprite::create(
        engine::Texture::fromPixels(picture.width, picture.height, colours));
}

} // namespace game
