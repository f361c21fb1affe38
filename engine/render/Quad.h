// What a drawable component hands the renderer each frame: a textured rectangle in its
// object's own space, tinted by a colour.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture;

struct Quad {
    const Texture* texture = nullptr;
    // World units around the object's origin, before its transform.
    Rect local;
    // Texture coordinates (0..1) of the rectangle's upper-left and lower-right corners.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Color color;
    bool flipX = false;
    bool flipY = false;
};

} // namespace engine
