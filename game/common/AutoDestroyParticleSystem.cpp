/*
 * Finds the particle system in start and polls it on each update until it stops playing. Without a
 * system, update returns early and the object stays.
 */
#include "game/common/AutoDestroyParticleSystem.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"

namespace game {

void AutoDestroyParticleSystem::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("DestroyParent", DestroyParent);
}

void AutoDestroyParticleSystem::start() {
    particles = gameObject().getComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::Log::error("AutoDestroyParticleSystem on '{}' has no ParticleSystem to wait for",
                           gameObject().path());
    }
}

void AutoDestroyParticleSystem::update() {
    const engine::ParticleSystem* system = particles.get();
    // A system that has not begun playing looks the same as a finished one, so it must be playing
    // by the first update or its object goes at once.
    if (system == nullptr || system->isPlaying()) {
        return;
    }
    // With no parent, DestroyParent has no effect and just this object goes.
    if (engine::Transform* parent = transform().parent(); parent != nullptr && DestroyParent) {
        world().destroy(parent->gameObject());
    }
    world().destroy(gameObject());
}

} // namespace game
