// How a key of an animation timeline eases towards the next key: straight, held until the
// next key, or along a cubic Bezier from (0, 0) to (1, 1) with two control points.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

class Curve {
public:
    enum class Kind : std::uint8_t { Linear, Stepped, Bezier };

    static Curve linear() { return {}; }
    static Curve stepped();
    // Control points with x in [0, 1], so that the curve is a function of time.
    static Curve bezier(Vec2 first, Vec2 second);

    Kind kind() const { return m_kind; }
    // The eased share of the way to the next key at share `t` of the time between them.
    float ease(float t) const;

private:
    float bezierAt(float x) const;

    Kind m_kind = Kind::Linear;
    Vec2 m_first{0, 0};
    Vec2 m_second{1, 1};
};

} // namespace engine
