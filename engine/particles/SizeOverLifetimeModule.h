// Scales each particle's start size by a curve over its life, so that shines swell and shrink
// rather than keep one size.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/particles/LinearCurve.h"

namespace engine {

struct SizeOverLifetimeModule {
    bool enabled = false;
    LinearCurve size;

    void visitFields(FieldVisitor& fields) {
        fields("sizeOverLifetime.enabled", enabled);
        fields("sizeOverLifetime.keys", size.keys);
    }
    void sanitize(ParticleFieldCheck& check) { size.sanitize(check, "sizeOverLifetime.keys"); }
    float at(float lifeFraction) const { return enabled ? size.evaluate(lifeFraction) : 1.0f; }
};

} // namespace engine
