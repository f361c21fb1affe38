// Hands the particle systems' draw list to the renderer as textured quads, one submission
// per system with its sorting layer and order. It works when the first camera of a frame is
// about to be drawn: the particles show where the whole frame left them, and a run without a
// display, which draws no camera, spends nothing on them.
#pragma once

#include "engine/core/Event.h"
#include "engine/particles/ParticleDrawList.h"
#include "engine/render/Triangles.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class ParticleSystems;
class Renderer;
class Texture;

class ParticleRenderer {
public:
    ParticleRenderer(Renderer& renderer, const ParticleSystems& systems);
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // This frame's quads, submitted once however often the frame is drawn.
    void submit(std::uint64_t frame);
    // Four corners per item (upper-left, upper-right, lower-right, lower-left) and two
    // triangles each, appended; the sprite's area gives the texture coordinates and the
    // width, so a sprite keeps its proportions.
    static void appendQuads(const ParticleDrawList& list, const ParticleDrawList::Batch& batch,
                            std::vector<WorldVertex>& vertices, std::vector<int>& indices);
    // The soft dot, made the first time a system without a sprite is drawn.
    const std::shared_ptr<const Texture>& softDot();

private:
    Renderer& m_renderer;
    const ParticleSystems& m_systems;
    Event<Camera&>::HandlerId m_preCull;
    std::uint64_t m_submittedFrame = 0;
    ParticleDrawList m_list;
    std::vector<WorldVertex> m_vertices;
    std::vector<int> m_indices;
    std::shared_ptr<const Texture> m_softDot;
};

} // namespace engine
