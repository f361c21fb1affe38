// Conversions between the engine's vectors and transforms and Box2D's, shared by the physics
// components. Box2D sees only the plane z = 0 and the rotation about z.
#pragma once

#include "engine/base/BitCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <box2d/b2_math.h>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <span>

namespace engine {

inline b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}

inline Vec2 toVec2(b2Vec2 v) {
    return {v.x, v.y};
}

// Radians about z: where the rotation takes the x axis, seen in the plane, so that a rotation
// tilted out of the plane still gives the angle the child sees.
inline float planeAngle(Quat rotation) {
    const Vec3 x = rotation * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// Box2D cannot hold a value that is not a number; such a transform is logged and the body
// keeps `fallback`.
inline b2Transform planePose(const Transform& transform, const b2Transform& fallback) {
    const Vec3 position = transform.position();
    const float angle = planeAngle(transform.rotation());
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(angle)) {
        Log::error("'{}' has a position or rotation that is not a number; physics keeps it "
                   "where it was",
                   transform.gameObject().name());
        return fallback;
    }
    return b2Transform(b2Vec2(position.x, position.y), b2Rot(angle));
}

// Bit for bit, so that a value gone NaN counts as one change, not as a change at every sync.
inline bool sameBits(std::span<const float> a, std::span<const float> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
        return bitCast<std::uint32_t>(x) == bitCast<std::uint32_t>(y);
    });
}

inline bool sameMatrix(const Mat4& a, const Mat4& b) {
    return sameBits(std::span<const float>(glm::value_ptr(a), 16),
                    std::span<const float>(glm::value_ptr(b), 16));
}

} // namespace engine
