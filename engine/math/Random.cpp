#include "engine/math/Random.h"

namespace engine {

// Arithmetic is spelled out one operation per statement: a compiler may fuse a * b + c into
// one rounding where the machine allows, which would change draws from one machine to another.

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

void Random::seed(std::uint64_t seed) {
    // seed_seq's mixing is fixed by the standard, like the engine's.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    m_engine.seed(sequence);
}

std::uint32_t Random::next() {
    return static_cast<std::uint32_t>(m_engine());
}

// Lemire's multiply-and-reject: the high half of next() * span is the draw, and the few low
// halves that would make some draws likelier than others are drawn again.
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint32_t>(std::int64_t{maxExclusive} - minInclusive);
    std::uint64_t product = std::uint64_t{next()} * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold) {
            product = std::uint64_t{next()} * span;
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32));
}

float Random::range(float min, float max) {
    const float t = value();
    const float span = max - min;
    // Measured from the nearer end, so that t = 0 gives min and t = 1 gives max exactly.
    if (t < 0.5f) {
        const float offset = span * t;
        return min + offset;
    }
    const float rest = 1.0f - t;
    const float offset = span * rest;
    return max - offset;
}

float Random::value() {
    // 24 bits: as many as a float holds exactly, so 0 and 1 are both hit and every step is even.
    constexpr float kLargest = 0xFFFFFF;
    return static_cast<float>(next() >> 8) / kLargest;
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        // One draw per statement: the order of arguments in a call is up to the compiler.
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const float xx = x * x;
        const float yy = y * y;
        if (xx + yy <= 1.0f) {
            return {x, y};
        }
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const float z = range(-1.0f, 1.0f);
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        const float xy = xx + yy;
        if (xy + zz <= 1.0f) {
            return {x, y, z};
        }
    }
}

} // namespace engine
