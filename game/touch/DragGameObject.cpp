/*
 * Lets one finger at a time drag this object: a touch that begins on it claims dragFingerId, that
 * finger's later events move the object, and its end sets the id back to -1. With a Rigidbody2D
 * the moves go through the body and the finger's velocity is measured for onEndDragCallback;
 * without one the transform is set directly.
 */
#include "game/touch/DragGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void DragGameObject::visitFields(engine::FieldVisitor& fields) {
    TouchHandlerInterface::visitFields(fields);
    fields("dragType", dragType);
}

void DragGameObject::visitLiveState(engine::LiveStateVisitor& live) const {
    TouchHandlerInterface::visitLiveState(live);
    live("dragFingerId", dragFingerId);
    live("finalVelocity", finalVelocity);
}

void DragGameObject::start() {
    TouchHandlerInterface::start();
    rigidbody2D =
        engine::Ref<engine::Rigidbody2D>(gameObject().getComponent<engine::Rigidbody2D>());
    if (rigidbody2D) {
        rigidbodyType2D = rigidbody2D->bodyType;
    }
}

// Keeps the object's own z. In Delta mode the grab offset is added, so the object does not jump to
// the finger: grabbed at (4, 3) while standing at (5, 3), it has the offset (1, 0), and a finger
// at (6, 3) puts it at (7, 3).
Vec3 DragGameObject::targetFor(Vec2 p) const {
    Vec3 target(p, transform().position().z);
    if (dragType == DragType::Delta) {
        target += Vec3(touchDelta, 0);
    }
    return target;
}

void DragGameObject::onTouchBegan(int touchFingerId, Vec2 touchPosition) {
    // A ray of zero length tests just the touched point.
    touchOn = engine::Engine::physics().raycast(touchPosition, {0, 0});
    if (!touchOn || touchOn.gameObject.get() != &gameObject() || dragFingerId != -1) {
        return;
    }
    dragFingerId = touchFingerId;
    if (engine::Rigidbody2D* body = rigidbody2D.get()) {
        body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
        body->setAngularVelocity(0);
        body->setRotation(0);
        body->setVelocity({0, 0});
        // The first velocity is measured from here, not from where an earlier drag stopped.
        lastTouchPosition = touchPosition;
    }
    if (dragType == DragType::Delta) {
        touchDelta = Vec2(transform().position()) - touchPosition;
    }
}

void DragGameObject::onTouchPressed(int touchFingerId, Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) {
        return;
    }
    positionTemp = targetFor(touchPosition);
    engine::Rigidbody2D* body = rigidbody2D.get();
    if (body == nullptr) {
        transform().setPosition(positionTemp);
        return;
    }
    body->movePosition(Vec2(positionTemp));
    body->setVelocity({0, 0});
    const float seconds = engine::Engine::time().deltaTime();
    // A move of 0.5 units in a 0.02 s frame gives 25 units per second; a frame of zero length
    // gives zero instead of a division by zero.
    finalVelocity = seconds > 0 ? (touchPosition - lastTouchPosition) / seconds : Vec2(0, 0);
    lastTouchPosition = touchPosition;
}

void DragGameObject::onTouchEnded(int touchFingerId, Vec2 touchPosition) {
    if (touchFingerId != dragFingerId) {
        return;
    }
    positionTemp = targetFor(touchPosition);
    if (engine::Rigidbody2D* body = rigidbody2D.get()) {
        body->movePosition(Vec2(positionTemp));
        body->bodyType = rigidbodyType2D;
        body->constraints = engine::RigidbodyConstraints2D::None;
        if (onEndDragCallback) {
            // Passes on the velocity of the last onTouchPressed, without the release point. The
            // finger still holds the claim while the callback runs.
            onEndDragCallback(finalVelocity);
        }
    } else {
        transform().setPosition(positionTemp);
    }
    dragFingerId = -1;
}

} // namespace game
