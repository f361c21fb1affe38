// A 2D affine transform (a linear part and a translation): what a bone's world pose is, and
// what maps skeleton space into the world. Full matrices, so non-uniform scale under a
// rotated parent shears exactly as it should.
#pragma once

#include "engine/math/Math.h"

#include <glm/mat2x2.hpp>

namespace engine {

struct Affine2 {
    glm::mat2 linear{1.0f};
    Vec2 translation{0, 0};

    // Translation, then rotation (degrees, counter-clockwise), then scale, as a bone's local
    // values are read.
    static Affine2 fromParts(Vec2 position, float degrees, Vec2 scale);
    // The x-y plane of a 3D object matrix.
    static Affine2 fromMatrix(const Mat4& matrix);

    Vec2 apply(Vec2 point) const { return linear * point + translation; }
    // Degrees of the transformed x axis, counter-clockwise from the world x axis.
    float rotation() const;
    friend Affine2 operator*(const Affine2& outer, const Affine2& inner) {
        return {outer.linear * inner.linear, outer.linear * inner.translation + outer.translation};
    }
};

} // namespace engine
