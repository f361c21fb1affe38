// Turns each particle at a steady speed over its life, so that little stars twinkle by
// spinning.
#pragma once

#include "engine/core/FieldRef.h"

namespace engine {

struct RotationOverLifetimeModule {
    bool enabled = false;
    float degreesPerSecond = 45; // counter-clockwise

    void visitFields(FieldVisitor& fields) {
        fields("rotationOverLifetime.enabled", enabled);
        fields("rotationOverLifetime.degreesPerSecond", degreesPerSecond);
    }
    float turnedAfter(float age) const { return enabled ? degreesPerSecond * age : 0.0f; }
};

} // namespace engine
