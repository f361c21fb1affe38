/*
 * Scales a skeleton up to canvas units and hands its triangles to the canvas as one textured quad
 * entry.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Transform.h"

namespace engine {

Affine2 SkeletonGraphic::skeletonToWorld() const {
    // The scale applies first: x = 0.5 becomes 50 before the transform moves it.
    return Affine2::fromMatrix(transform().localToWorldMatrix()) *
           Affine2::fromParts({0, 0}, 0, Vec2(kCanvasUnitsPerWorldUnit));
}

void SkeletonGraphic::draw(ui::UiDrawList& out) const {
    if (drawList().quads().empty() || !atlas()) {
        return;
    }
    // appendTriangles only adds, so the last draw's triangles must go first.
    m_vertices.clear();
    m_indices.clear();
    appendTriangles(m_vertices, m_indices);
    ui::UiQuad quad;
    quad.texture = atlas().get();
    quad.vertices = m_vertices;
    quad.indices = m_indices;
    out.push_back(quad);
}

} // namespace engine
