// A circle collider of `radius` round `offset`. A non-uniform scale keeps it round, with the
// larger of the two plane scales, as mainstream engines do.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    void visitFields(FieldVisitor& fields) override;

protected:
    void buildShapes(Vec2 scale) override;
    std::span<const float> shapeFields() const override;
};

} // namespace engine
