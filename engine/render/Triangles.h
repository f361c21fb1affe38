// Textured triangles in world space that code submits for one frame (skeletons, particles),
// sorted with the sprites by sorting layer, order in layer and depth.
#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/render/SortingLayer.h"

#include <memory>
#include <span>

namespace engine {

class Texture;

struct WorldVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct Triangles {
    // Kept alive by the renderer until the frame has been drawn.
    std::shared_ptr<const Texture> texture;
    // Copied when submitted.
    std::span<const WorldVertex> vertices;
    // Three per triangle, into `vertices`.
    std::span<const int> indices;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    // World z: farther from the camera draws first among equal layer and order.
    float depth = 0;
    // The object layer cameras cull by.
    int layer = Layer::Default;
};

} // namespace engine
