// Bobs and sways an object about its resting place on sine waves: along x, along y and about
// its angle, each with its own speed and size, optionally only while a target object is near.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace game {

class SenoidalAnimation : public engine::Behaviour {
public:
    bool work = true;
    bool sinInX = true;
    // Radians per second.
    float velocityInX = 1;
    // World units.
    float factorOfX = 1;
    bool sinInY = false;
    float velocityInY = 1;
    float factorOfY = 1;
    bool sinInAngle = false;
    // Radians per second of the sway.
    float rps = 1;
    // Degrees of the whole sway: the angle moves half of it either way.
    float rangeOfAngle = 45;
    // Move only while `target` is closer than `minDistance` in the x-y plane.
    bool activeWithDistance = false;
    float minDistance = 5;
    // On coming near, the waves begin again at `startValue` seconds.
    bool startValueWithDistance = false;
    float startValue = 0;
    engine::Ref<engine::Transform> target;
    // Seconds of phase, advanced by the (scaled) frame time.
    float progress = 0;
    // Where the object rests, taken when it wakes.
    engine::Vec3 position{0, 0, 0};

    // Advances the phase by this frame and returns the offset from the resting place; sets
    // the sway angle on the way.
    engine::Vec3 calculateNormalSin();

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;
    void update() override;

private:
    bool targetIsNear() const;

    float startAngle = 0;
    bool hasCome = false;
};

} // namespace game
