// A particle effect taken from an object pool: once it has finished it goes back to its pool
// (its object is switched off, which frees the copy) instead of being destroyed, so the
// pool keeps every copy.
#pragma once

#include "game/common/AutoDestroyParticleSystem.h"

namespace game {

class PooledParticleEffect : public AutoDestroyParticleSystem {
protected:
    void update() override;
};

} // namespace game
