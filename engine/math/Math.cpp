#include "engine/math/Math.h"

#include <algorithm>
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

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDistance || distance == 0) {
        return target;
    }
    return current + toTarget / distance * maxDistance;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    // The spring's exact decay, exp(-omega t), by its usual polynomial fit (Game Programming
    // Gems 4, 1.10), which is what mainstream engines step with.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 carried = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * carried) * decay;
    Vec3 next = target + (change + carried) * decay;
    if (glm::dot(target - current, next - target) > 0) {
        next = target;
        velocity = Vec3(0);
    }
    return next;
}

} // namespace engine
