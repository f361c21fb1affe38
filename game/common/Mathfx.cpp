/*
 * Bends a 0-to-1 progress value into motion curves and answers small closeness and nearest-point
 * questions, keeping no state. Hermite, Sinerp and Coserp reshape the value and pass it to Lerp,
 * while Berp and Clerp work out their own blend. The vector overloads come from one macro that
 * runs the float curve on each component through eachComponent. Both nearest-point methods share
 * one helper and differ in whether the result may leave the segment.
 */
#include "game/common/Mathfx.h"

#include <cmath>
#include <numbers>

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

template <class V, class Curve> V eachComponent(V start, V end, float value, Curve curve) {
    V result;
    for (int i = 0; i < V::length(); ++i) {
        result[i] = curve(start[i], end[i], value);
    }
    return result;
}

Vec3 nearest(Vec3 lineStart, Vec3 lineEnd, Vec3 point, bool onSegment) {
    const Vec3 full = lineEnd - lineStart;
    const float length = glm::length(full);
    // A line of no length has no direction, and dividing by zero below would give NaN.
    if (length == 0) {
        return lineStart;
    }
    const Vec3 direction = full / length;
    // Signed distance from lineStart, as direction has length 1. For a line from (0,0,0) to
    // (10,0,0) and the point (12,5,0) it is 12; on the segment it is cut to 10, giving (10,0,0).
    float along = glm::dot(point - lineStart, direction);
    if (onSegment) {
        along = std::clamp(along, 0.0f, length);
    }
    return lineStart + along * direction;
}

} // namespace

// Flat at both ends: 0.25 becomes 0.0625 * 2.5 = 0.156.
float Mathfx::Hermite(float start, float end, float value) {
    return Lerp(start, end, value * value * (3.0f - 2.0f * value));
}

float Mathfx::Sinerp(float start, float end, float value) {
    return Lerp(start, end, std::sin(value * kPi * 0.5f));
}

float Mathfx::Coserp(float start, float end, float value) {
    return Lerp(start, end, 1.0f - std::cos(value * kPi * 0.5f));
}

float Mathfx::Berp(float start, float end, float value) {
    // The clamp also keeps the base of pow from going negative, which with a fractional exponent
    // gives NaN. At v = 1 the sine term vanishes and f is 1; at v = 0.5 f is already about 1.05,
    // past end.
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float f = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                    (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * f;
}

float Mathfx::SmoothStep(float x, float min, float max) {
    // Needs min below max, as equal bounds would divide zero by zero.
    const float t = (std::clamp(x, min, max) - min) / (max - min);
    return -2.0f * t * t * t + 3.0f * t * t;
}

float Mathfx::Lerp(float start, float end, float value) {
    return (1.0f - value) * start + value * end;
}

float Mathfx::Bounce(float x) {
    return std::abs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x));
}

bool Mathfx::Approx(float val, float about, float range) {
    return std::abs(val - about) < range;
}

bool Mathfx::Approx(Vec3 val, Vec3 about, float range) {
    const Vec3 d = val - about;
    return glm::dot(d, d) < range * range;
}

// Expects both angles in 0 … 360 and does not wrap the result: from 350 to 10 the difference is
// -340, so it runs 350 + 20 * value and ends at 370.
float Mathfx::Clerp(float start, float end, float value) {
    if (end - start < -180.0f) {
        return start + ((360.0f - start) + end) * value;
    }
    if (end - start > 180.0f) {
        return start - ((360.0f - end) + start) * value;
    }
    return start + (end - start) * value;
}

// The vector overloads, each the float curve per component.
#define ORV_MATHFX_PER_COMPONENT(Curve)                                                            \
    Vec2 Mathfx::Curve(Vec2 start, Vec2 end, float value) {                                        \
        return eachComponent(start, end, value,                                                    \
                             [](float s, float e, float v) { return Curve(s, e, v); });            \
    }                                                                                              \
    Vec3 Mathfx::Curve(Vec3 start, Vec3 end, float value) {                                        \
        return eachComponent(start, end, value,                                                    \
                             [](float s, float e, float v) { return Curve(s, e, v); });            \
    }
ORV_MATHFX_PER_COMPONENT(Hermite)
ORV_MATHFX_PER_COMPONENT(Sinerp)
ORV_MATHFX_PER_COMPONENT(Coserp)
ORV_MATHFX_PER_COMPONENT(Berp)
ORV_MATHFX_PER_COMPONENT(Lerp)
#undef ORV_MATHFX_PER_COMPONENT

Vec3 Mathfx::NearestPoint(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
    return nearest(lineStart, lineEnd, point, false);
}

Vec3 Mathfx::NearestPointStrict(Vec3 lineStart, Vec3 lineEnd, Vec3 point) {
    return nearest(lineStart, lineEnd, point, true);
}

} // namespace game
