/*
 * Moves the object by writing its resting position plus a sine offset each frame, so the offsets
 * never add up and the motion can't drift. update() first decides whether this frame moves at all,
 * then calculateNormalSin() advances `progress`, the one phase shared by x, y and angle. A skipped
 * frame leaves that phase where it stood.
 */
#include "game/common/SenoidalAnimation.h"

#include "engine/core/FieldRef.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

#include <cmath>

namespace game {

void SenoidalAnimation::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("work", work);
    fields("sinInX", sinInX);
    fields("velocityInX", velocityInX);
    fields("factorOfX", factorOfX);
    fields("sinInY", sinInY);
    fields("velocityInY", velocityInY);
    fields("factorOfY", factorOfY);
    fields("sinInAngle", sinInAngle);
    fields("rps", rps);
    fields("rangeOfAngle", rangeOfAngle);
    fields("activeWithDistance", activeWithDistance);
    fields("minDistance", minDistance);
    fields("startValueWithDistance", startValueWithDistance);
    fields("startValue", startValue);
    fields("target", target);
    fields("progress", progress);
}

void SenoidalAnimation::awake() {
    position = transform().position();
    startAngle = transform().eulerAngles().z;
}

void SenoidalAnimation::update() {
    if (!work) {
        return;
    }
    if (activeWithDistance && target) {
        // Measured from where the object is now, its sine offset included, not from its resting
        // place.
        if (!targetIsNear()) {
            // Stays where it is, off its resting place if it was.
            hasCome = false;
            return;
        }
        // `hasCome` limits the restart to once per approach; it is cleared when the target leaves.
        // Without the restart the waves resume at the phase where they stopped.
        if (startValueWithDistance && !hasCome) {
            hasCome = true;
            progress = startValue;
        }
    }
    transform().setPosition(position + calculateNormalSin());
}

bool SenoidalAnimation::targetIsNear() const {
    const engine::Vec3 apart = transform().position() - target->position();
    return std::hypot(apart.x, apart.y) < minDistance;
}

engine::Vec3 SenoidalAnimation::calculateNormalSin() {
    // Each call advances the phase, so a second call within a frame would speed the motion up.
    progress += engine::Engine::time().deltaTime();
    const float x = sinInX ? factorOfX * std::sin(progress * velocityInX) : 0.0f;
    const float y = sinInY ? factorOfY * std::sin(progress * velocityInY) : 0.0f;
    // With a range of 45 the angle swings 22.5 degrees either side of `startAngle`.
    if (sinInAngle) {
        // Absolute: any tilt about x or y is dropped.
        transform().setEulerAngles(
            {0, 0, startAngle + rangeOfAngle * 0.5f * std::sin(progress * rps)});
    }
    return {x, y, 0};
}

} // namespace game
