// What a tween drives when it is more than a plain float in memory: a float or a colour
// through a getter and a setter, or a transform's position, rotation or scale, punches
// included. The scheduler keeps one per tween slot and touches it only for these tweens.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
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

    // Reads the start values from the owner, at the tween's first step.
    void capture(Object& owner);
    // Writes the value at eased progress k: 0 is the start, 1 the end, and each whole number
    // beyond is one more change further (incremental loops). Punches swing out and back
    // within each whole number.
    void apply(Object& owner, float k);
    // Forgets the getters and setters, so that what they hold goes now.
    void clear();

    TweenProperty property = TweenProperty::FloatValue;
    std::uint8_t mask = kAllComponents; // the components written; the others are kept
    RotateMode rotateMode = RotateMode::Fast;
    Vec4 from{0};
    Vec4 end{0}; // for punches, the punch vector
    Vec4 change{0};
    Quat startRotation = identityRotation();
    int vibrato = 10;
    float elasticity = 1;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<engine::Color()> getColor;
    std::function<void(engine::Color)> setColor;

private:
    Vec4 read(Object& owner) const;
    void write(Object& owner, Vec4 value);
    void captureRotation(Transform& transform);
    void applyRotation(Transform& transform, float k);
    Vec4 blend(Vec4 current, Vec4 value) const;
    float punchShape(float k) const;
};

} // namespace engine
