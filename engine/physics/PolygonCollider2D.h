// A collider with any simple outline, convex or not, given by its corners in order (either
// way round) in the object's own space, moved by `offset`.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void visitFields(FieldVisitor& fields) override;

protected:
    void buildShapes(Vec2 scale) override;
    std::span<const float> shapeFields() const override;
};

} // namespace engine
