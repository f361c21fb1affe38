/*
 * Evaluates a keyed curve, answering for the empty list itself because interpolateKeys reads the
 * first key unconditionally.
 */
#include "engine/particles/LinearCurve.h"

#include "engine/particles/KeyInterpolation.h"

namespace engine {

float LinearCurve::evaluate(float t) const {
    if (keys.empty()) {
        return 1.0f;
    }
    return interpolateKeys(keys, t, [](const Vec2& key) { return key.y; });
}

void LinearCurve::sanitize(ParticleFieldCheck& check, std::string_view field) {
    sanitizeKeys(keys, check, field);
}

} // namespace engine
