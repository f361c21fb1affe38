#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/ConvexPieces.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

void PolygonCollider2D::visitFields(FieldVisitor& fields) {
    Collider2D::visitFields(fields);
    fields("points", points);
}

// The outline is cut before it is scaled: a scale keeps pieces convex, and a scale of zero
// (an object growing in from nothing) is not mistaken for a broken outline.
void PolygonCollider2D::buildShapes(Vec2 scale) {
    const auto pieces = convexPieces(points);
    if (!pieces) {
        Log::error(
            "PolygonCollider2D on '{}': its {} points make no simple outline (at least "
            "three corners, enclosing an area, not crossing itself, all numbers); it collides with "
            "nothing",
            gameObject().name(), points.size());
        return;
    }
    for (ConvexPiece piece : *pieces) {
        for (Vec2& corner : piece) {
            corner = scale * (offset + corner);
        }
        addPolygon(piece);
    }
}

// The corners lie one after the other in the vector, two floats each.
static_assert(sizeof(Vec2) == 2 * sizeof(float));

std::span<const float> PolygonCollider2D::shapeFields() const {
    if (points.empty()) {
        return {};
    }
    return {glm::value_ptr(points.front()), points.size() * 2};
}

} // namespace engine
