// What a drawable component hands the renderer each frame: a textured rectangle in its
// object's own space, tinted by a colour.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <span>

namespace engine {

class Texture;

struct Quad {
    static constexpr Rect kWhole{0, 0, 1, 1};

    const Texture* texture = nullptr;
    // World units around the object's origin, before its transform.
    Rect local;
    // Texture coordinates (0..1) of the rectangle's upper-left and lower-right corners.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Color color;
    bool flipX = false;
    bool flipY = false;
    // The parts to draw, as fractions of the rectangle from its upper-left corner; they cover
    // whatever of the texture is not transparent.
    std::span<const Rect> pieces{&kWhole, 1};
};

} // namespace engine
