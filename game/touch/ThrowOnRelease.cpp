/*
 * Waits for the drag on the same object to end, then gives its body the reported velocity,
 * shortened if it is too fast.
 */
#include "game/touch/ThrowOnRelease.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

#include <glm/geometric.hpp>

namespace game {

void ThrowOnRelease::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("maxSpeed", maxSpeed);
}

void ThrowOnRelease::start() {
    gameObject().getComponent<DragGameObject>()->setOnEndDragCallback(
        [this](engine::Vec2 v) { thrown(v); });
}

void ThrowOnRelease::thrown(engine::Vec2 finalVelocity) {
    auto* body = gameObject().getComponent<engine::Rigidbody2D>();
    if (body == nullptr) {
        return;
    }
    const float speed = glm::length(finalVelocity);
    // Scaling by maxSpeed / speed keeps the direction: with maxSpeed 25, (30, 40) has speed 50 and
    // becomes (15, 20).
    body->setVelocity(speed > maxSpeed ? finalVelocity * (maxSpeed / speed) : finalVelocity);
}

} // namespace game
