// The engine's service that runs particle effects: it knows every enabled particle system, in
// the order they were enabled, advances them all once a frame and gathers what they draw.
#pragma once

#include "engine/particles/ParticleRenderer.h"

#include <span>
#include <vector>

namespace engine {

class ParticleDrawList;
class ParticleSystem;
class Renderer;

class ParticleSystems {
public:
    // Draws through `renderer`, which must outlive this service.
    explicit ParticleSystems(Renderer& renderer) : m_drawing(renderer, *this) {}

    // A system's onEnable and onDisable keep the list; nothing else needs to.
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    std::span<ParticleSystem* const> systems() const { return m_systems; }

    // The frame step, with the frame's scaled seconds.
    void simulate(float seconds);
    // Refills `list` with one batch per system, in the order of systems().
    void collect(ParticleDrawList& list) const;
    ParticleRenderer& drawing() { return m_drawing; }

private:
    std::vector<ParticleSystem*> m_systems;
    ParticleRenderer m_drawing;
};

} // namespace engine
