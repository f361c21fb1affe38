// The area of a triangle inside a rectangle: what a rasteriser fills of it in a viewport, for
// the overdraw figure.
#pragma once

#include "engine/math/Math.h"

namespace engine {

// In pixels²; the rectangle is [0, width] × [0, height]; the triangle may wind either way.
float clippedArea(Vec2 a, Vec2 b, Vec2 c, float width, float height);

} // namespace engine
