#include "engine/particles/ShapeModule.h"

#include "engine/math/Random.h"
#include "engine/particles/ParticleFieldCheck.h"

#include <cmath>

namespace engine {
namespace {

Vec3 heading(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians), 0};
}

} // namespace

void ShapeModule::visitFields(FieldVisitor& fields) {
    fields("shape.shape", shape);
    fields("shape.radius", radius);
    fields("shape.arc", arc);
    fields("shape.angle", angle);
    fields("shape.emitFrom", emitFrom);
}

void ShapeModule::sanitize(ParticleFieldCheck& check) {
    check.atLeast("shape.radius", radius, 0.0f);
    check.between("shape.arc", arc, 0.0f, 360.0f);
    check.between("shape.angle", angle, 0.0f, 90.0f);
}

ShapeModule::Birth ShapeModule::sample(Random& random) const {
    switch (shape) {
    case ParticleShape::Circle:
        return onCircle(random);
    case ParticleShape::Cone:
        return onCone(random);
    case ParticleShape::Point:
        break;
    }
    const float degrees = random.range(0.0f, 360.0f);
    return {Vec3(0), heading(degrees)};
}

ShapeModule::Birth ShapeModule::onCircle(Random& random) const {
    const float degrees = random.range(0.0f, arc);
    const Vec3 outward = heading(degrees);
    if (emitFrom == EmitFrom::Edge) {
        return {outward * radius, outward};
    }
    // The square root spreads births evenly over the area instead of crowding the centre.
    const float spread = random.value();
    const float distance = radius * std::sqrt(spread);
    return {outward * distance, outward};
}

ShapeModule::Birth ShapeModule::onCone(Random& random) const {
    // Across the base from -1 (left rim) to 1 (right rim); the lean follows, so that the
    // particles fan out like a fountain rather than cross.
    const float across = emitFrom == EmitFrom::Edge ? (random.range(0, 2) == 0 ? -1.0f : 1.0f)
                                                    : random.range(-1.0f, 1.0f);
    const float lean = glm::radians(across * angle);
    return {Vec3(across * radius, 0, 0), Vec3(std::sin(lean), std::cos(lean), 0)};
}

} // namespace engine
