// Tints each particle by a gradient over its life (multiplying its start colour), which is
// how sparks cool from white to orange and glitter fades out instead of popping away.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/particles/ColorGradient.h"

namespace engine {

struct ColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient gradient;

    void visitFields(FieldVisitor& fields) {
        fields("colorOverLifetime.enabled", enabled);
        fields("colorOverLifetime.colorKeys", gradient.colorKeys);
        fields("colorOverLifetime.alphaKeys", gradient.alphaKeys);
    }
    void sanitize(ParticleFieldCheck& check) {
        gradient.sanitize(check, "colorOverLifetime.colorKeys", "colorOverLifetime.alphaKeys");
    }
    Color at(float lifeFraction) const {
        return enabled ? gradient.evaluate(lifeFraction) : Color::white();
    }
};

} // namespace engine
