// Cuts a polygon outline into convex pieces small enough for Box2D (at most eight corners
// each), so that a concave outline collides and answers point tests by its true shape.
#pragma once

#include "engine/math/Math.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

using ConvexPiece = std::vector<Vec2>;

// Pieces in counter-clockwise order; none when the outline has fewer than three corners,
// encloses no area, crosses itself or holds a value that is not a number. A convex outline of up to
// eight corners is one piece; any other is cut into triangles.
std::optional<std::vector<ConvexPiece>> convexPieces(std::span<const Vec2> outline);

// Positive when the corners run counter-clockwise.
float signedArea(std::span<const Vec2> outline);

} // namespace engine
