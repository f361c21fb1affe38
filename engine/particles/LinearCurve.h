// A value over a particle's life, from 0 (born) to 1 (gone), given by a few keys of
// (time, value) with straight lines between them. No keys reads as 1 everywhere, so an empty
// curve leaves what it scales unchanged.
#pragma once

#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class ParticleFieldCheck;

class LinearCurve {
public:
    std::vector<Vec2> keys; // (time in 0..1, value)

    float evaluate(float t) const;
    // Times are kept in 0..1 and in order.
    void sanitize(ParticleFieldCheck& check, std::string_view field);
};

} // namespace engine
