/*
 * Collects quads and triangles in viewport pixels for one view, then puts them in drawing order
 * and joins neighbours of the same texture into batches. begin() sets the view and empties the
 * lists; addQuad() and addTriangles() append vertices and indices and record an item through
 * keep(). finish() sorts the items and writes the final indices and batches. Vertices stay where
 * they were added; only indices are reordered. finish() appends to its results, so it runs once
 * after each begin().
 */
#include "engine/render/DrawList.h"

#include "engine/base/BitCast.h"
#include "engine/render/ClippedArea.h"
#include "engine/render/QuadPieces.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace engine {
namespace {

// Larger depths (farther) give smaller keys, so they come first.
std::uint32_t depthKey(float depth) {
    // Float bits compare like integers for positive values but backwards for negative ones.
    // Inverting the negatives and setting the top bit of the others gives one rising order, and
    // the last inversion turns it round: depth 1 gives 0x407FFFFF and depth 2 gives 0x3FFFFFFF, so
    // 2 is drawn first.
    const auto bits = bitCast<std::uint32_t>(depth);
    const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

// Layer sits above order and order above depth, so a lower field decides only when those above it
// are equal. Adding 32768 makes a signed order sort as unsigned (-1 becomes 32767, 0 becomes
// 32768); without the clamp, an order beyond 16 bits would wrap round to the wrong end.
std::uint64_t sortKey(SortingLayer layer, int order, float depth) {
    const int clamped = std::clamp(order, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max()));
    const auto layerBits = static_cast<std::uint64_t>(static_cast<std::uint8_t>(layer));
    const auto orderBits = static_cast<std::uint64_t>(static_cast<std::uint16_t>(clamped + 32768));
    return layerBits << 48 | orderBits << 32 | depthKey(depth);
}

DrawVertex vertex(Vec2 p, Rgba8 color, float u, float v) {
    return {p, color, {u, v}};
}

} // namespace

void DrawList::begin(const View& view) {
    m_view = view;
    m_vertices.clear();
    m_itemIndices.clear();
    m_items.clear();
    m_order.clear();
    m_indices.clear();
    m_batches.clear();
    m_coversViewport = false;
    m_pixelsWritten = 0;
}

void DrawList::addQuad(const Quad& quad, const Mat4& localToWorld, SortingLayer layer, int order,
                       std::uint32_t serial) {
    const Mat4 m = m_view.worldToPixels * localToWorld;
    float x0 = quad.local.x;
    float x1 = quad.local.x + quad.local.width;
    float y0 = quad.local.y + quad.local.height; // the top, where the texture's first row goes
    float y1 = quad.local.y;
    // Mirroring about the origin keeps the pivot in place.
    if (quad.flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (quad.flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    // The quad lies at local z = 0, so the x and y columns and the translation place every corner.
    // The depth used for sorting is that of the local origin, m[3].z.
    const Vec2 ax(m[0]);
    const Vec2 ay(m[1]);
    const Vec2 origin(m[3]);
    const auto at = [&](float x, float y) {
        return origin + ax * x + ay * y;
    };
    const QuadCorners corners{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    if (outside(corners)) {
        return;
    }
    const Rgba8 color = toRgba8(quad.color);
    const auto firstIndex = static_cast<std::uint32_t>(m_itemIndices.size());
    forEachPiece(corners, quad.uvTopLeft, quad.uvBottomRight, quad.pieces,
                 [&](const QuadCorners& place, const QuadCorners& uvs) {
                     const auto first = static_cast<int>(m_vertices.size());
                     for (std::size_t i = 0; i < place.size(); ++i) {
                         m_vertices.push_back(vertex(place[i], color, uvs[i].x, uvs[i].y));
                     }
                     // Two triangles share the diagonal from corner 0 to corner 2; indices count
                     // from this piece's first vertex.
                     for (int corner : {0, 1, 2, 0, 2, 3}) {
                         m_itemIndices.push_back(first + corner);
                     }
                 });
    // When no piece was produced there is nothing to draw, and no empty item enters the order.
    if (firstIndex == m_itemIndices.size()) {
        return;
    }
    // Tint counts as well as texture: a colour with alpha below 255 lets what is behind show
    // through. The whole quad's corners are tested, not those of its pieces.
    const bool hides = quad.texture != nullptr && quad.texture->opaque() && color.a == 255 &&
                       holdsViewport(corners);
    keep(quad.texture, firstIndex, layer, order, m[3].z, serial, hides);
}

void DrawList::addTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                            std::span<const int> indices, SortingLayer layer, int order,
                            float depth, std::uint32_t serial) {
    const Mat4& m = m_view.worldToPixels;
    const Vec2 ax(m[0]);
    const Vec2 ay(m[1]);
    const Vec2 origin(m[3]);
    m_points.clear();
    for (const WorldVertex& v : vertices) {
        m_points.push_back(origin + ax * v.position.x + ay * v.position.y);
    }
    if (outside(m_points)) {
        return;
    }
    const auto first = static_cast<int>(m_vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        m_vertices.push_back(
            vertex(m_points[i], toRgba8(vertices[i].color), vertices[i].uv.x, vertices[i].uv.y));
    }
    const auto firstIndex = static_cast<std::uint32_t>(m_itemIndices.size());
    // The caller's indices count from its own first vertex: with 10 vertices already stored, index
    // 2 becomes 12.
    for (int index : indices) {
        m_itemIndices.push_back(first + index);
    }
    // The whole mesh sorts by one depth, and it never counts as hiding what was drawn before it.
    keep(texture, firstIndex, layer, order, m[2].z * depth + m[3].z, serial, false);
}

// Compares the bounding box only, so a slanted shape near a corner may be kept though none of it
// shows; that costs time, not correctness. Touching an edge counts as inside.
bool DrawList::outside(std::span<const Vec2> points) const {
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return points.empty() || maxX < 0 || maxY < 0 || minX > m_view.width || minY > m_view.height;
}

// Whether the quad holds the centre of every viewport pixel: the four outermost centres are
// enough, the quad being convex.
bool DrawList::holdsViewport(const QuadCorners& corners) const {
    // In a viewport of 100 by 50 the outermost centres lie at 0.5 and at 99.5 across, 49.5 down.
    const float w = m_view.width - 0.5f;
    const float h = m_view.height - 0.5f;
    float sign = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 edge = corners[(i + 1) % corners.size()] - corners[i];
        for (const Vec2 p : {Vec2(0.5f, 0.5f), Vec2(w, 0.5f), Vec2(w, h), Vec2(0.5f, h)}) {
            const Vec2 to = p - corners[i];
            const float side = edge.x * to.y - edge.y * to.x;
            // Each centre must lie on the same side of every edge, whichever way the quad winds,
            // so mirrored quads pass too. A centre exactly on an edge is refused, as is a quad
            // collapsed to a line or point.
            if (side * sign < 0 || side == 0) {
                return false;
            }
            sign = side;
        }
    }
    return true;
}

// The item takes all indices from firstIndex to the end of the list, so this must be called right
// after they are appended and before another draw adds its own.
void DrawList::keep(const Texture* texture, std::uint32_t firstIndex, SortingLayer layer, int order,
                    float depth, std::uint32_t serial, bool hides) {
    const auto item = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back({texture, firstIndex,
                       static_cast<std::uint32_t>(m_itemIndices.size()) - firstIndex, hides});
    // Equal keys fall back to the serial, then to the order of adding. The low 32 bits also lead
    // finish() back to the item.
    m_order.push_back({sortKey(layer, order, depth), std::uint64_t(serial) << 32 | item});
}

double DrawList::areaOf(const Item& item) const {
    double area = 0;
    // Adding 2 on the left avoids subtracting from an unsigned count, which would wrap for an item
    // with fewer than three indices.
    for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        const auto corner = [&](std::uint32_t k) {
            return m_vertices[std::size_t(m_itemIndices[item.firstIndex + i + k])].position;
        };
        area += clippedArea(corner(0), corner(1), corner(2), m_view.width, m_view.height);
    }
    return area;
}

void DrawList::finish() {
    // Item numbers are unique, so no two entries compare equal and the unstable sort still gives
    // one fixed order.
    std::sort(m_order.begin(), m_order.end(), [](const Order& a, const Order& b) {
        return a.key != b.key ? a.key < b.key : a.tie < b.tie;
    });
    const auto itemOf = [&](const Order& order) -> const Item& {
        return m_items[order.tie & 0xFFFFFFFFu];
    };
    // Nothing drawn before an opaque draw over the whole viewport can show.
    const auto hider = std::find_if(m_order.rbegin(), m_order.rend(),
                                    [&](const Order& order) { return itemOf(order).hides; });
    m_coversViewport = hider != m_order.rend();
    // base() points one past the entry found, so prev steps back onto the hider itself. With A, B,
    // C in order and B hiding, A is dropped and drawing starts at B.
    const auto from = m_coversViewport ? std::prev(hider.base()) : m_order.begin();
    m_indices.reserve(m_itemIndices.size());
    for (auto order = from; order != m_order.end(); ++order) {
        const Item& item = itemOf(*order);
        m_pixelsWritten += areaOf(item);
        const auto at = static_cast<std::uint32_t>(m_indices.size());
        m_indices.insert(m_indices.end(), m_itemIndices.begin() + item.firstIndex,
                         m_itemIndices.begin() + item.firstIndex + item.indexCount);
        // Only direct neighbours join: textures A, A, B, A give three batches, since moving the
        // last A forward would draw it under B.
        if (!m_batches.empty() && m_batches.back().texture == item.texture) {
            m_batches.back().indexCount += item.indexCount;
        } else {
            m_batches.push_back({item.texture, at, item.indexCount});
        }
    }
}

} // namespace engine
