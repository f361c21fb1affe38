/*
 * Gathers the drawable skeletons into one triangle batch each, just before a camera culls. The
 * constructor hooks the renderer's pre-cull event, and its handler passes the current frame count
 * to submit. That walks the system's list and refills the same two buffers for each skeleton it
 * hands on.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonRenderer::SkeletonRenderer(Renderer& renderer, const SkeletonSystem& skeletons)
    : m_renderer(renderer), m_skeletons(skeletons) {
    m_preCull = renderer.preCull().add([this](Camera&) { submit(service<Time>().frameCount()); });
}

SkeletonRenderer::~SkeletonRenderer() {
    // The handler captures this, so it must be gone before the object is; the renderer has to
    // outlive it.
    m_renderer.preCull().remove(m_preCull);
}

void SkeletonRenderer::submit(std::uint64_t frame) {
    // With two cameras in frame 7, the second call finds 7 already stored and returns.
    if (frame == m_submittedFrame) {
        return;
    }
    m_submittedFrame = frame;
    for (const SkeletonComponent* component : m_skeletons.skeletons()) {
        // The cast gives null both for a null entry and for a component of another kind, so one
        // test skips either.
        const auto* skeleton = dynamic_cast<const SkeletonAnimation*>(component);
        if (skeleton == nullptr || !skeleton->isActiveAndEnabled() ||
            skeleton->drawList().quads().empty() || !skeleton->atlas()) {
            continue;
        }
        m_vertices.clear();
        m_indices.clear();
        skeleton->appendTriangles(m_vertices, m_indices);
        Triangles triangles;
        triangles.texture = skeleton->atlas();
        triangles.vertices = m_vertices;
        triangles.indices = m_indices;
        triangles.sortingLayer = skeleton->sortingLayer;
        triangles.sortingOrder = skeleton->sortingOrder;
        triangles.depth = skeleton->transform().position().z;
        triangles.layer = skeleton->gameObject().layer();
        m_renderer.submit(triangles);
    }
}

} // namespace engine
