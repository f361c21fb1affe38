/*
 * Checks a polygon outline and turns it into convex pieces. Unusable outlines are refused first,
 * the corners are then put in counter-clockwise order, and only an outline that is concave or has
 * too many corners goes on to ear clipping. The turn tests rely on that order: the sign of one
 * cross product tells a left turn (positive) from a right one.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <box2d/b2_settings.h>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Each segment must have its ends strictly on opposite sides of the other, so segments that only
// touch or lie on one line do not count. For (0,0)-(2,2) and (0,2)-(2,0) the four products are -4,
// 4, 4 and -4: they cross.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = cross(c, d, a);
    const float d2 = cross(c, d, b);
    const float d3 = cross(a, b, c);
    const float d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Only edges that share no corner can cross in a simple outline.
bool selfCrossing(std::span<const Vec2> points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            // The closing edge shares corner 0 with the first edge. With four corners only the
            // edge pairs (0,2) and (1,3) are tested.
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (segmentsCross(points[i], points[i + 1], points[j], points[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// A straight corner gives 0 and passes. Left turns alone do not rule out an outline that winds
// round twice, so self-crossing has to be excluded beforehand.
bool isConvex(std::span<const Vec2> ccw) {
    const std::size_t n = ccw.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < 0) {
            return false;
        }
    }
    return true;
}

// On the border counts: a cut through another corner would leave a piece that is no ear.
bool insideOrOn(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

bool isEar(const std::vector<Vec2>& ring, std::size_t i) {
    const std::size_t n = ring.size();
    const Vec2 a = ring[(i + n - 1) % n];
    const Vec2 b = ring[i];
    const Vec2 c = ring[(i + 1) % n];
    // Passing this test also proves that a, b, c run counter-clockwise, which insideOrOn needs.
    if (cross(a, b, c) <= 0) {
        return false;
    }
    return std::none_of(ring.begin(), ring.end(), [&](Vec2 p) {
        return p != a && p != b && p != c && insideOrOn(p, a, b, c);
    });
}

template <class Test> std::size_t findCorner(const std::vector<Vec2>& ring, Test&& test) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (test(i)) {
            return i;
        }
    }
    return ring.size();
}

// Ear clipping. Corners on a straight edge (no turn) go first, without a triangle, so that
// no ear is refused for a corner lying on its border.
std::optional<std::vector<ConvexPiece>> triangulate(std::vector<Vec2> ring) {
    std::vector<ConvexPiece> triangles;
    // Each pass removes one corner or gives up, so the loop ends. Nine corners give seven
    // triangles when none is or becomes straight.
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t cut = findCorner(ring, [&](std::size_t i) {
            return cross(ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]) == 0;
        });
        if (cut == n) {
            cut = findCorner(ring, [&](std::size_t i) { return isEar(ring, i); });
        }
        if (cut == n) {
            return std::nullopt;
        }
        const Vec2 a = ring[(cut + n - 1) % n];
        const Vec2 c = ring[(cut + 1) % n];
        if (cross(a, ring[cut], c) > 0) {
            triangles.push_back({a, ring[cut], c});
        }
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(cut));
    }
    if (cross(ring[0], ring[1], ring[2]) > 0) {
        triangles.push_back(ring);
    }
    return triangles;
}

} // namespace

float signedArea(std::span<const Vec2> outline) {
    float twice = 0;
    for (std::size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % n];
        // Sums the cross product of each edge's ends: the unit square from (0,0) counter-clockwise
        // gives 0 + 1 + 1 + 0 = 2, so an area of 1; clockwise gives -1.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

std::optional<std::vector<ConvexPiece>> convexPieces(std::span<const Vec2> outline) {
    const bool finite = std::all_of(outline.begin(), outline.end(), [](Vec2 p) {
        return std::isfinite(p.x) && std::isfinite(p.y);
    });
    if (!finite || outline.size() < 3 || selfCrossing(outline)) {
        return std::nullopt;
    }
    const float area = signedArea(outline);
    if (area == 0) {
        return std::nullopt;
    }
    std::vector<Vec2> ring(outline.begin(), outline.end());
    if (area < 0) {
        std::reverse(ring.begin(), ring.end());
    }
    if (ring.size() <= b2_maxPolygonVertices && isConvex(ring)) {
        return std::vector<ConvexPiece>{ring};
    }
    return triangulate(std::move(ring));
}

} // namespace engine
