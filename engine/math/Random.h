// The one source of chance for game draws. It is seedable, and every draw is the same on every
// platform and standard library, so that a seed replays a game exactly.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    // All 64 bits count: seeds that differ only in their high half give different draws.
    void seed(std::uint64_t seed);

    std::uint32_t next();
    // In [minInclusive, maxExclusive), every value equally likely; min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Between min and max, both reachable; with min > max it runs from min down to max.
    float range(float min, float max);
    // In [0, 1], both ends included.
    float value();
    // Uniform over the inside of the unit circle and sphere, edge included.
    Vec2 insideUnitCircle();
    Vec3 insideUnitSphere();

private:
    // mt19937 because the standard fixes its every output; the standard's distributions are
    // left to each library, so the mapping to ranges is done here.
    std::mt19937 m_engine;
};

} // namespace engine
