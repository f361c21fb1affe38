// The engine's vector, rotation and colour types, on glm.
#pragma once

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
};

inline Quat identityRotation() {
    return Quat(1, 0, 0, 0);
}

// Euler angles in degrees with the rotation order of a mainstream engine: about z, then x,
// then y. A 2D game only turns about z, and reads that angle back in [0, 360).
Quat fromEuler(Vec3 degrees);
Vec3 toEuler(Quat rotation);

} // namespace engine
