// A rectangle collider: `size` in the object's own space, centred on `offset`.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    void visitFields(FieldVisitor& fields) override;

protected:
    void buildShapes(Vec2 scale) override;
    std::span<const float> shapeFields() const override;
};

} // namespace engine
