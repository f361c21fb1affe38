/*
 * Evaluates colour and alpha from two separate key lists, each with its own neutral fallback, so
 * either list may be empty without affecting the other.
 */
#include "engine/particles/ColorGradient.h"

#include "engine/particles/KeyInterpolation.h"

namespace engine {

Color ColorGradient::evaluate(float t) const {
    // interpolateKeys reads the first key unconditionally, so an empty list has to be caught
    // before the call.
    const Vec3 rgb =
        colorKeys.empty() ? Vec3(1) : interpolateKeys(colorKeys, t, [](const auto& key) {
            return Vec3(key[1], key[2], key[3]);
        });
    const float a = alphaKeys.empty()
                        ? 1.0f
                        : interpolateKeys(alphaKeys, t, [](const Vec2& key) { return key.y; });
    return {rgb.r, rgb.g, rgb.b, a};
}

void ColorGradient::sanitize(ParticleFieldCheck& check, std::string_view colorField,
                             std::string_view alphaField) {
    sanitizeKeys(colorKeys, check, colorField);
    sanitizeKeys(alphaKeys, check, alphaField);
}

} // namespace engine
