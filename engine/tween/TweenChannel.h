// What a transform tween drives: a position, a rotation or a scale, punches included. The
// scheduler keeps these in a pool of their own, apart from plain floats and from getter and
// setter tweens: writing a transform runs no game code, so a transform tween steps without the
// care that game code needs, and the pool holds nothing but transform data.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace engine {

class Transform;

enum class TweenProperty : std::uint8_t {
    FloatValue, // a float in memory, written directly
    FloatSetter,
    Color,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchPosition,
    PunchScale,
    PunchRotation,
};

class TweenChannel {
public:
    static constexpr std::uint8_t kAllComponents = 0xF;
    static constexpr std::uint8_t kAlpha = 0x8;
    static constexpr std::uint8_t axisMask(Axis axis) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(axis));
    }

    // Reads the start values from the transform, at the tween's first step.
    void capture(Transform& transform);
    // Writes the value at eased progress k: 0 is the start, 1 the end, and each whole number
    // beyond is one more change further (incremental loops). Punches swing out and back
    // within each whole number.
    void apply(Transform& transform, float k) const;

    TweenProperty property = TweenProperty::Position;
    std::uint8_t mask = kAllComponents; // the components written; the others are kept
    RotateMode rotateMode = RotateMode::Fast;
    Vec3 from{0};
    Vec3 end{0}; // for punches, the punch vector
    Vec3 change{0};
    Quat startRotation = identityRotation();
    int vibrato = 10;
    float elasticity = 1;

private:
    Vec3 read(const Transform& transform) const;
    void write(Transform& transform, Vec3 value) const;
    void captureRotation(const Transform& transform);
    void applyRotation(Transform& transform, float k) const;
    float punchShape(float k) const;
};

} // namespace engine
