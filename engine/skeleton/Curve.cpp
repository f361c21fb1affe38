#include "engine/skeleton/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One coordinate of the cubic Bezier through 0, p1, p2, 1 at parameter s, and its slope.
float cubic(float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}
float cubicSlope(float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

Curve Curve::stepped() {
    Curve curve;
    curve.m_kind = Kind::Stepped;
    return curve;
}

Curve Curve::bezier(Vec2 first, Vec2 second) {
    Curve curve;
    curve.m_kind = Kind::Bezier;
    curve.m_first = first;
    curve.m_second = second;
    return curve;
}

float Curve::ease(float t) const {
    switch (m_kind) {
    case Kind::Stepped:
        return t >= 1 ? 1.0f : 0.0f;
    case Kind::Bezier:
        return bezierAt(std::clamp(t, 0.0f, 1.0f));
    case Kind::Linear:
        break;
    }
    return t;
}

float Curve::bezierAt(float x) const {
    // x(s) rises monotonically on [0, 1] since both control x lie in [0, 1]: Newton steps
    // converge fast, and the bracket keeps a flat stretch from sending them astray.
    float low = 0;
    float high = 1;
    float s = x;
    for (int i = 0; i < 12; ++i) {
        const float error = cubic(m_first.x, m_second.x, s) - x;
        if (std::abs(error) < 1e-6f) {
            break;
        }
        (error > 0 ? high : low) = s;
        const float slope = cubicSlope(m_first.x, m_second.x, s);
        const float next = slope > 1e-6f ? s - error / slope : -1.0f;
        s = next > low && next < high ? next : (low + high) / 2;
    }
    return cubic(m_first.y, m_second.y, s);
}

} // namespace engine
