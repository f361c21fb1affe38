/*
 * Turns a box's size and offset into four scaled corners for the base class to add as one polygon.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <array>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

void BoxCollider2D::visitFields(FieldVisitor& fields) {
    Collider2D::visitFields(fields);
    fields("size", size);
}

void BoxCollider2D::buildShapes(Vec2 scale) {
    // The negated test also catches NaN.
    if (!(size.x >= 0 && size.y >= 0)) {
        Log::error("BoxCollider2D on '{}' has a size that is negative or not a number ({}, {}); it "
                   "collides with nothing",
                   gameObject().name(), size.x, size.y);
        return;
    }
    // A size of (2, 1) at offset (1, 0) and scale (2, 1) spans x from 0 to 4, as the scale
    // stretches the offset too.
    const Vec2 half = size / 2.0f;
    const std::array<Vec2, 4> corners{
        scale * (offset + Vec2(-half.x, -half.y)), scale * (offset + Vec2(half.x, -half.y)),
        scale * (offset + Vec2(half.x, half.y)), scale * (offset + Vec2(-half.x, half.y))};
    addPolygon(corners);
}

std::span<const float> BoxCollider2D::shapeFields() const {
    return {glm::value_ptr(size), 2};
}

} // namespace engine
