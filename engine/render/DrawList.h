// One camera's draws for one frame: what falls outside its viewport is dropped, the rest is
// sorted into drawing order (sorting layer, order in layer, farther first, then the order the
// drawables came into being) and runs sharing a texture become single geometry calls.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/Quad.h"
#include "engine/render/QuadPieces.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Triangles.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture;

class DrawList {
public:
    // World to viewport pixels (x right, y down, origin at the viewport's upper-left corner),
    // with the camera-space depth in z.
    struct View {
        Mat4 worldToPixels{1.0f};
        float width = 0;
        float height = 0;
    };
    struct Batch {
        const Texture* texture;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    void begin(const View& view);
    // `serial` breaks ties between draws of equal layer, order and depth.
    void addQuad(const Quad& quad, const Mat4& localToWorld, SortingLayer layer, int order,
                 std::uint32_t serial);
    void addTriangles(const Texture* texture, std::span<const WorldVertex> vertices,
                      std::span<const int> indices, SortingLayer layer, int order, float depth,
                      std::uint32_t serial);
    void finish();

    const std::vector<DrawVertex>& vertices() const { return m_vertices; }
    // In drawing order, once finished.
    const std::vector<int>& indices() const { return m_indices; }
    const std::vector<Batch>& batches() const { return m_batches; }
    std::size_t drawCount() const { return m_items.size(); }
    // Once finished: an opaque draw fills the viewport, so clearing it first is wasted work
    // (and the draws under that one have been left out).
    bool coversViewport() const { return m_coversViewport; }
    // Once finished: the pixels that the kept draws fill inside the viewport, each counted as
    // often as it is drawn over (the overdraw figure's numerator).
    double pixelsWritten() const { return m_pixelsWritten; }

private:
    struct Item {
        const Texture* texture;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        bool hides;
    };
    struct Order {
        std::uint64_t key;
        std::uint64_t tie;
    };

    bool outside(std::span<const Vec2> points) const;
    bool holdsViewport(const QuadCorners& corners) const;
    double areaOf(const Item& item) const;
    void keep(const Texture* texture, std::uint32_t firstIndex, SortingLayer layer, int order,
              float depth, std::uint32_t serial, bool hides);

    View m_view;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_itemIndices;
    std::vector<Item> m_items;
    std::vector<Order> m_order;
    std::vector<int> m_indices;
    std::vector<Batch> m_batches;
    std::vector<Vec2> m_points;
    bool m_coversViewport = false;
    double m_pixelsWritten = 0;
};

} // namespace engine
