#include "engine/particles/ParticleSystems.h"

#include "engine/particles/ParticleDrawList.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace engine {

void ParticleSystems::add(ParticleSystem& system) {
    m_systems.push_back(&system);
}

void ParticleSystems::remove(ParticleSystem& system) {
    // Erased in place rather than swapped, so the draw order of the others stays put.
    std::erase(m_systems, &system);
}

void ParticleSystems::simulate(float seconds) {
    for (ParticleSystem* system : m_systems) {
        system->simulate(seconds);
    }
}

void ParticleSystems::collect(ParticleDrawList& list) const {
    list.clear();
    for (const ParticleSystem* system : m_systems) {
        system->appendTo(list);
    }
}

} // namespace engine
