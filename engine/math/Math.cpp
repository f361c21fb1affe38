#include "engine/math/Math.h"

#include <cmath>

namespace engine {
namespace {

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // fmod can leave 360 - tiny, which reads better as 0.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

} // namespace

Quat fromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 toEuler(Quat rotation) {
    // M = Ry * Rx * Rz; glm stores columns, so element (row r, column c) is m[c][r].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::abs(sinX) < 0.9999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only the sum of y and z is defined, so z takes none of it.
        x = std::copysign(glm::half_pi<float>(), sinX);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)),
            wrapDegrees(glm::degrees(z))};
}

} // namespace engine
