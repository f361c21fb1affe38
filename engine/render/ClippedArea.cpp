#include "engine/render/ClippedArea.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// A triangle cut by four half-planes has at most seven corners.
struct Polygon {
    std::array<Vec2, 8> points;
    std::size_t count = 0;
};

// Keeps the part of `in` where `inside(p)` holds; `cross(p, q)` is where edge p-q meets the
// boundary, for p inside and q outside or the other way round.
template <class Inside, class Cross> Polygon clip(const Polygon& in, Inside inside, Cross cross) {
    Polygon out;
    for (std::size_t i = 0; i < in.count; ++i) {
        const Vec2 p = in.points[i];
        const Vec2 q = in.points[(i + 1) % in.count];
        if (inside(p)) {
            out.points[out.count++] = p;
        }
        if (inside(p) != inside(q)) {
            out.points[out.count++] = cross(p, q);
        }
    }
    return out;
}

// Clips `in` to x ≥ at (sign 1) or x ≤ at (sign −1) along `axis`.
Polygon clipAxis(const Polygon& in, int axis, float at, float sign) {
    return clip(
        in, [&](Vec2 p) { return (p[axis] - at) * sign >= 0; },
        [&](Vec2 p, Vec2 q) {
            const float t = (at - p[axis]) / (q[axis] - p[axis]);
            return p + (q - p) * t;
        });
}

} // namespace

float clippedArea(Vec2 a, Vec2 b, Vec2 c, float width, float height) {
    Polygon polygon;
    polygon.points[0] = a;
    polygon.points[1] = b;
    polygon.points[2] = c;
    polygon.count = 3;
    polygon = clipAxis(polygon, 0, 0, 1);
    polygon = clipAxis(polygon, 0, width, -1);
    polygon = clipAxis(polygon, 1, 0, 1);
    polygon = clipAxis(polygon, 1, height, -1);
    float twice = 0;
    for (std::size_t i = 0; i < polygon.count; ++i) {
        const Vec2 p = polygon.points[i];
        const Vec2 q = polygon.points[(i + 1) % polygon.count];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::abs(twice) / 2;
}

} // namespace engine
