// The engine's vector, rotation and colour types, on glm.
#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour channels are 0..1 floats, alpha last.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // Channel by channel, as a tint colours what it is laid over.
    friend constexpr Color operator*(const Color& a, const Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
};

// A colour as pictures and the renderer store it: a byte a channel, alpha last.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// One stored channel as a 0..1 one.
constexpr float channelFromByte(unsigned byte) {
    return static_cast<float>(byte) / 255.0f;
}

constexpr Color toColor(Rgba8 c) {
    return {channelFromByte(c.r), channelFromByte(c.g), channelFromByte(c.b), channelFromByte(c.a)};
}

// Each channel clamped to 0..1 and taken to the nearest of 256 steps, so that 0.5 and 128 / 255
// both give 128 and toColor comes back to the same bytes.
constexpr Rgba8 toRgba8(const Color& c) {
    constexpr auto byte = [](float channel) {
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

inline Quat identityRotation() {
    return Quat(1, 0, 0, 0);
}

// Euler angles in degrees with the rotation order of a mainstream engine: about z, then x,
// then y. A 2D game only turns about z, and reads that angle back in [0, 360).
Quat fromEuler(Vec3 degrees);
Vec3 toEuler(Quat rotation);

// A step from `current` toward `target` of at most `maxDistance`, never past it.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
// A critically damped spring from `current` toward `target` that takes about `smoothTime`
// seconds to arrive, carrying its speed in `velocity` from call to call; it never overshoots.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

} // namespace engine
