/*
 * Starting a shake records the rest position and raises a flag; the update then offsets the object
 * at random until the time runs out, and restores the position. While a shake is active, local
 * positions set by other code are overwritten.
 */
#include "game/camera/CameraShake.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

namespace game {

void CameraShake::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("shakeDuration", shakeDuration);
    fields("shakeAmount", shakeAmount);
    fields("decreaseFactor", decreaseFactor);
}

void CameraShake::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("originalPos", originalPos);
    live("shakeIsActive", shakeIsActive);
}

void CameraShake::visitOperations(engine::OperationVisitor& ops) {
    ops("initShake", [this] { initShake(); });
    // A shake runs its duration down to nothing; a scene that shakes again says for how long.
    ops("initShakeFor", [this](float duration) { initShake(shakeAmount, duration); });
}

void CameraShake::initShake() {
    shakeIsActive = true;
    originalPos = transform().localPosition();
}

// Both values stay in the fields, so a later shake by operation reuses this amount.
void CameraShake::initShake(float amount, float duration) {
    shakeAmount = amount;
    shakeDuration = duration;
    initShake();
}

void CameraShake::update() {
    if (!shakeIsActive) {
        return;
    }
    if (shakeDuration > 0) {
        // The offset is added to the rest position, not the current one, so offsets never pile up
        // into a drift.
        transform().setLocalPosition(originalPos +
                                     engine::Engine::random().insideUnitSphere() * shakeAmount);
        // With a duration of 1 and a factor of 2 the shake lasts half a second.
        shakeDuration -= engine::Engine::time().deltaTime() * decreaseFactor;
    } else {
        // The last subtraction can pass below zero, so the time left is set back to exactly 0.
        shakeDuration = 0;
        shakeIsActive = false;
        transform().setLocalPosition(originalPos);
    }
}

} // namespace game
