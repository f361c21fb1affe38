/*
 * Turns an image into quads for the UI draw list. Without a sprite it emits one untextured quad, a
 * simple sprite gives one textured quad, and a sliced one gives up to nine. Screen positions and
 * texture coordinates are worked out separately and paired part by part, because their vertical
 * axes run opposite ways.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Texture coordinates as fractions of the texture, v growing downwards; the defaults cover all of
// it.
struct Uv {
    Vec2 topLeft{0, 0};
    Vec2 bottomRight{1, 1};
};

// Divides the sprite's pixel area by the texture size: an area from (64, 0) to (128, 32) in a 128
// by 64 texture gives (0.5, 0) to (1, 0.5).
Uv uvOf(const Sprite& sprite) {
    const Rect area = sprite.area();
    const Vec2 size(static_cast<float>(sprite.texture().width()),
                    static_cast<float>(sprite.texture().height()));
    return {area.min() / size, area.max() / size};
}

// Border widths that fit: when two borders together exceed the size, both shrink alike.
Vec2 fitted(float low, float high, float size) {
    // Borders of 30 and 10 in a size of 20 are halved to 15 and 5, so they meet without
    // overlapping.
    const float total = low + high;
    return total > size && total > 0 ? Vec2(low, high) * (size / total) : Vec2(low, high);
}

} // namespace

void Image::visitFields(FieldVisitor& fields) {
    Graphic::visitFields(fields);
    fields("sprite", sprite);
    fields("type", type);
    fields("borderLeftBottom", borderLeftBottom);
    fields("borderRightTop", borderRightTop);
}

void Image::draw(UiDrawList& out) const {
    const Rect screen = screenRect();
    if (!sprite) {
        out.push_back({nullptr, screen, {0, 0}, {1, 1}, displayedColor()});
        return;
    }
    if (type == ImageType::Sliced) {
        drawSliced(screen, out);
        return;
    }
    const Uv uv = uvOf(*sprite);
    out.push_back({&sprite->texture(), screen, uv.topLeft, uv.bottomRight, displayedColor()});
}

void Image::drawSliced(const Rect& screen, UiDrawList& out) const {
    const Rect local = rectTransform().rect();
    // Screen pixels per canvas unit, taken from the width and used for both axes; a zero width
    // would divide by zero.
    const float scale = local.width != 0 ? screen.width / local.width : 1.0f;
    const Vec2 across = fitted(borderLeftBottom.x * scale, borderRightTop.x * scale, screen.width);
    const Vec2 up = fitted(borderLeftBottom.y * scale, borderRightTop.y * scale, screen.height);
    // The cut lines between the parts; across.x is the left border and across.y the right one.
    const float xs[4] = {screen.x, screen.x + across.x, screen.x + screen.width - across.y,
                         screen.x + screen.width};
    const float ys[4] = {screen.y, screen.y + up.x, screen.y + screen.height - up.y,
                         screen.y + screen.height};

    const Uv uv = uvOf(*sprite);
    const Vec2 texel(1.0f / static_cast<float>(sprite->texture().width()),
                     1.0f / static_cast<float>(sprite->texture().height()));
    // The texture cuts use the full border widths, so borders shrunk to fit are squeezed, not
    // cropped.
    const float us[4] = {uv.topLeft.x, uv.topLeft.x + borderLeftBottom.x * texel.x,
                         uv.bottomRight.x - borderRightTop.x * texel.x, uv.bottomRight.x};
    // Texture rows run from the top, screen rows from the bottom.
    const float vs[4] = {uv.bottomRight.y, uv.bottomRight.y - borderLeftBottom.y * texel.y,
                         uv.topLeft.y + borderRightTop.y * texel.y, uv.topLeft.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part =
                Rect::fromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            // A zero border, or a middle used up by the borders, leaves an empty part.
            if (part.width <= 0 || part.height <= 0) {
                continue;
            }
            out.push_back({&sprite->texture(),
                           part,
                           {us[column], vs[row + 1]},
                           {us[column + 1], vs[row]},
                           displayedColor()});
        }
    }
}

} // namespace engine::ui
