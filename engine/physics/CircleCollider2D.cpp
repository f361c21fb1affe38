/*
 * Adds one circle whose radius grows with the larger plane scale and whose offset is stretched per
 * axis.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::visitFields(FieldVisitor& fields) {
    Collider2D::visitFields(fields);
    fields("radius", radius);
}

void CircleCollider2D::buildShapes(Vec2 scale) {
    if (!(radius >= 0)) {
        Log::error("CircleCollider2D on '{}' has a radius that is negative or not a number {}; it "
                   "collides with nothing",
                   gameObject().name(), radius);
        return;
    }
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (2, -3) gives
    // 1.5.
    addCircle(scale * offset, radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

std::span<const float> CircleCollider2D::shapeFields() const {
    return {&radius, 1};
}

} // namespace engine
