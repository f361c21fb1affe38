#include "engine/skeleton/Affine2.h"

#include <cmath>

namespace engine {

Affine2 Affine2::fromParts(Vec2 position, float degrees, Vec2 scale) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // glm matrices are column-major: each column is the image of one axis.
    return {glm::mat2(c * scale.x, s * scale.x, -s * scale.y, c * scale.y), position};
}

Affine2 Affine2::fromMatrix(const Mat4& matrix) {
    return {glm::mat2(matrix[0][0], matrix[0][1], matrix[1][0], matrix[1][1]),
            Vec2(matrix[3][0], matrix[3][1])};
}

float Affine2::rotation() const {
    return glm::degrees(std::atan2(linear[0][1], linear[0][0]));
}

} // namespace engine
