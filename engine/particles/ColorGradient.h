// A colour over a particle's life, from 0 (born) to 1 (gone): colour keys of (time, r, g, b)
// and alpha keys of (time, alpha), each list read with straight lines between its keys, as
// mainstream engines split them so that a fade-out need not repeat the colours.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class ParticleFieldCheck;

class ColorGradient {
public:
    std::vector<std::array<float, 4>> colorKeys; // (time in 0..1, r, g, b); none reads as white
    std::vector<Vec2> alphaKeys;                 // (time in 0..1, alpha); none reads as opaque

    Color evaluate(float t) const;
    // Times are kept in 0..1 and in order.
    void sanitize(ParticleFieldCheck& check, std::string_view colorField,
                  std::string_view alphaField);
};

} // namespace engine
