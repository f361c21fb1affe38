/*
 * Turns the component's sprite, tint and flips into the Quad to be drawn; without a sprite there
 * is no quad.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/FieldRef.h"

namespace engine {

void SpriteRenderer::visitFields(FieldVisitor& fields) {
    Drawable::visitFields(fields);
    fields("sprite", sprite);
    fields("color", color);
    fields("flipX", flipX);
    fields("flipY", flipY);
}

bool SpriteRenderer::quad(Quad& out) {
    if (!sprite) {
        return false;
    }
    const Texture& texture = sprite->texture();
    const Rect area = sprite->area();
    const Vec2 size(float(texture.width()), float(texture.height()));
    out.texture = &texture;
    out.local = sprite->localBounds();
    // Pixels become fractions of the texture: an area from x 64 to 128 in a 256-pixel-wide texture
    // runs from 0.25 to 0.5.
    out.uvTopLeft = area.min() / size;
    out.uvBottomRight = area.max() / size;
    out.color = color;
    out.flipX = flipX;
    out.flipY = flipY;
    out.pieces = sprite->pieces();
    return true;
}

} // namespace engine
