// Hands the world skeletons' poses to the renderer as textured triangles, one submission per
// skeleton with its atlas, sorting layer and order. Like the particles, it works when the
// first camera of a frame is about to be drawn, so a run that draws nothing spends nothing.
#pragma once

#include "engine/core/Event.h"
#include "engine/render/Triangles.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class SkeletonSystem;

class SkeletonRenderer {
public:
    SkeletonRenderer(Renderer& renderer, const SkeletonSystem& skeletons);
    ~SkeletonRenderer();
    SkeletonRenderer(const SkeletonRenderer&) = delete;
    SkeletonRenderer& operator=(const SkeletonRenderer&) = delete;

    // This frame's skeletons, submitted once however often the frame is drawn.
    void submit(std::uint64_t frame);

private:
    Renderer& m_renderer;
    const SkeletonSystem& m_skeletons;
    Event<Camera&>::HandlerId m_preCull;
    // No frame yet: a picture taken before the first frame shows the skeletons too.
    std::uint64_t m_submittedFrame = UINT64_MAX;
    std::vector<WorldVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine
