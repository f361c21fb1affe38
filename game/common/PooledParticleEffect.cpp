/*
 * Checks the inherited particle system on each update and switches the object off once it stops
 * playing.
 */
#include "game/common/PooledParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

void PooledParticleEffect::update() {
    const engine::ParticleSystem* system = particles.get();
    if (system != nullptr && !system->isPlaying()) {
        gameObject().setActive(false);
    }
}

} // namespace game
