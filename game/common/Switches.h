// Switching the parts a scene hands a component on and off, when the scene gave them: every
// reference a scene sets may be none, and a missing part is simply left alone.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"

namespace game {

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

// The object that carries the component.
template <class C> void setActive(const engine::Ref<C>& component, bool active) {
    if (component) {
        component->gameObject().setActive(active);
    }
}

inline void setColliderEnabled(const engine::GameObject& object, bool enabled) {
    if (auto* collider = object.getComponent<engine::Collider2D>()) {
        collider->setEnabled(enabled);
    }
}

inline void play(const engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) {
        particles->play();
    }
}

inline void stop(const engine::Ref<engine::ParticleSystem>& particles) {
    if (particles) {
        particles->stop();
    }
}

inline void play(const engine::Ref<engine::AudioSource>& source) {
    if (source) {
        source->play();
    }
}

} // namespace game
