#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace engine {
namespace {

Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color toSdl(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// Larger depths (farther) give smaller keys, so they come first.
std::uint32_t depthKey(float depth) {
    const auto bits = std::bit_cast<std::uint32_t>(depth);
    const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return ~ascending;
}

std::uint64_t sortKey(SortingLayer layer, int order, float depth) {
    const int clamped = std::clamp(order, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max()));
    const auto layerBits = static_cast<std::uint64_t>(static_cast<std::uint8_t>(layer));
    const auto orderBits = static_cast<std::uint64_t>(static_cast<std::uint16_t>(clamped + 32768));
    return layerBits << 48 | orderBits << 32 | depthKey(depth);
}

SDL_Vertex vertex(Vec2 p, SDL_Color color, float u, float v) {
    return {{p.x, p.y}, color, {u, v}};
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
    const Vec2 ax(m[0]);
    const Vec2 ay(m[1]);
    const Vec2 origin(m[3]);
    const SDL_Color color = toSdl(quad.color);
    const Vec2 uv0 = quad.uvTopLeft;
    const Vec2 uv1 = quad.uvBottomRight;
    const auto first = static_cast<int>(m_vertices.size());
    m_vertices.push_back(vertex(origin + ax * x0 + ay * y0, color, uv0.x, uv0.y));
    m_vertices.push_back(vertex(origin + ax * x1 + ay * y0, color, uv1.x, uv0.y));
    m_vertices.push_back(vertex(origin + ax * x1 + ay * y1, color, uv1.x, uv1.y));
    m_vertices.push_back(vertex(origin + ax * x0 + ay * y1, color, uv0.x, uv1.y));
    if (outside(&m_vertices[std::size_t(first)], 4)) {
        m_vertices.resize(std::size_t(first));
        return;
    }
    const auto firstIndex = static_cast<std::uint32_t>(m_itemIndices.size());
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        m_itemIndices.push_back(first + corner);
    }
    keep(quad.texture, firstIndex, layer, order, m[3].z, serial);
}

void DrawList::addTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                            std::span<const int> indices, SortingLayer layer, int order,
                            float depth, std::uint32_t serial) {
    const Mat4& m = m_view.worldToPixels;
    const Vec2 ax(m[0]);
    const Vec2 ay(m[1]);
    const Vec2 origin(m[3]);
    const auto first = static_cast<int>(m_vertices.size());
    for (const WorldVertex& v : vertices) {
        m_vertices.push_back(
            vertex(origin + ax * v.position.x + ay * v.position.y, toSdl(v.color), v.uv.x, v.uv.y));
    }
    if (outside(m_vertices.data() + first, vertices.size())) {
        m_vertices.resize(std::size_t(first));
        return;
    }
    const auto firstIndex = static_cast<std::uint32_t>(m_itemIndices.size());
    for (int index : indices) {
        m_itemIndices.push_back(first + index);
    }
    keep(texture, firstIndex, layer, order, m[2].z * depth + m[3].z, serial);
}

bool DrawList::outside(const SDL_Vertex* first, std::size_t count) const {
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (std::size_t i = 0; i < count; ++i) {
        minX = std::min(minX, first[i].position.x);
        maxX = std::max(maxX, first[i].position.x);
        minY = std::min(minY, first[i].position.y);
        maxY = std::max(maxY, first[i].position.y);
    }
    return count == 0 || maxX < 0 || maxY < 0 || minX > m_view.width || minY > m_view.height;
}

void DrawList::keep(const Texture* texture, std::uint32_t firstIndex, SortingLayer layer, int order,
                    float depth, std::uint32_t serial) {
    const auto item = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(
        {texture, firstIndex, static_cast<std::uint32_t>(m_itemIndices.size()) - firstIndex});
    m_order.push_back({sortKey(layer, order, depth), std::uint64_t(serial) << 32 | item});
}

void DrawList::finish() {
    std::sort(m_order.begin(), m_order.end(), [](const Order& a, const Order& b) {
        return a.key != b.key ? a.key < b.key : a.tie < b.tie;
    });
    m_indices.reserve(m_itemIndices.size());
    for (const Order& order : m_order) {
        const Item& item = m_items[order.tie & 0xFFFFFFFFu];
        const auto at = static_cast<std::uint32_t>(m_indices.size());
        m_indices.insert(m_indices.end(), m_itemIndices.begin() + item.firstIndex,
                         m_itemIndices.begin() + item.firstIndex + item.indexCount);
        if (!m_batches.empty() && m_batches.back().texture == item.texture) {
            m_batches.back().indexCount += item.indexCount;
        } else {
            m_batches.push_back({item.texture, at, item.indexCount});
        }
    }
}

} // namespace engine
