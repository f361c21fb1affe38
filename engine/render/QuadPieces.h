// The pieces of a textured quad (see Coverage) as corners and texture coordinates. Every
// point comes from its fractions by the same arithmetic, so pieces that share an edge meet
// exactly, and the whole piece gives back the quad's own corners.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <array>
#include <cmath>
#include <span>

namespace engine {

// Upper left, upper right, lower right, lower left.
using QuadCorners = std::array<Vec2, 4>;

// Calls `piece(corners, uvs)` for each piece, in the quad's corner order. `pieces` are
// fractions of the quad from its upper-left corner; the quad may be turned and sheared.
template <class PieceFunction>
void forEachPiece(const QuadCorners& quad, Vec2 uvTopLeft, Vec2 uvBottomRight,
                  std::span<const Rect> pieces, PieceFunction&& piece) {
    const auto lerp = [](Vec2 a, Vec2 b, float t) {
        return Vec2(std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t));
    };
    const auto at = [&](float across, float down) {
        const auto& [upperLeft, upperRight, lowerRight, lowerLeft] = quad;
        return lerp(lerp(upperLeft, upperRight, across), lerp(lowerLeft, lowerRight, across), down);
    };
    for (const Rect& p : pieces) {
        const float left = p.x;
        const float right = p.x + p.width;
        const float top = p.y;
        const float bottom = p.y + p.height;
        const float u0 = std::lerp(uvTopLeft.x, uvBottomRight.x, left);
        const float u1 = std::lerp(uvTopLeft.x, uvBottomRight.x, right);
        const float v0 = std::lerp(uvTopLeft.y, uvBottomRight.y, top);
        const float v1 = std::lerp(uvTopLeft.y, uvBottomRight.y, bottom);
        piece(QuadCorners{at(left, top), at(right, top), at(right, bottom), at(left, bottom)},
              QuadCorners{Vec2(u0, v0), Vec2(u1, v0), Vec2(u1, v1), Vec2(u0, v1)});
    }
}

} // namespace engine
