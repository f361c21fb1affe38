/*
 * Reaches the world and the transform through the owning object, so these calls need a component
 * already attached to one.
 */
#include "engine/core/Component.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

World& Component::world() const {
    return m_gameObject->world();
}

void Component::setEnabled(bool enabled) {
    // Setting the present value again does nothing, so the world sees changes alone.
    if (enabled != m_enabled) {
        world().setComponentEnabled(*this, enabled);
    }
}

void Component::visitLiveState(LiveStateVisitor& live) const {
    live("enabled", enabled());
    live("isActiveAndEnabled", isActiveAndEnabled());
}

} // namespace engine
