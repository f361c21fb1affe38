// What the screen-space UI hands the renderer each frame: textured rectangles in screen pixels
// (origin at the bottom left), back to front, drawn after the cameras. Keeping the UI's output
// plain data lets it be checked without a window.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Triangles.h"

#include <span>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

struct UiQuad {
    // None draws the rectangle in plain colour.
    const Texture* texture = nullptr;
    Rect screen;
    // Texture coordinates (0..1) of the rectangle's upper-left and lower-right corners.
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Color color;
    // Set, these triangles in screen pixels are drawn instead of the rectangle: a skeleton's
    // turned and stretched pieces. They belong to the element and last until it draws again.
    std::span<const WorldVertex> vertices;
    std::span<const int> indices;
};

using UiDrawList = std::vector<UiQuad>;

} // namespace engine::ui
