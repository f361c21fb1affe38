// Where in the emitter a particle is born and which way it first flies, in the emitter's own
// plane (x right, y up). A point sends particles every way from the centre, a circle sends
// them outward from its area or rim, a cone sends them up, spread by its angle.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/math/Math.h"

namespace engine {

class ParticleFieldCheck;
class Random;

enum class ParticleShape { Point, Circle, Cone };
// Volume: anywhere on the circle's area or across the cone's base. Edge: on the rim only.
enum class EmitFrom { Volume, Edge };

template <> struct EnumInfo<ParticleShape> {
    static constexpr EnumMember members[] = {{"Point", 0}, {"Circle", 1}, {"Cone", 2}};
};
template <> struct EnumInfo<EmitFrom> {
    static constexpr EnumMember members[] = {{"Volume", 0}, {"Edge", 1}};
};

struct ShapeModule {
    struct Birth {
        Vec3 position;
        Vec3 direction; // of unit length
    };

    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float arc = 360;  // degrees of the circle used, counter-clockwise from the right
    float angle = 25; // degrees a cone's rim leans out from straight up
    EmitFrom emitFrom = EmitFrom::Volume;

    void visitFields(FieldVisitor& fields);
    void sanitize(ParticleFieldCheck& check);
    Birth sample(Random& random) const;

private:
    Birth onCircle(Random& random) const;
    Birth onCone(Random& random) const;
};

} // namespace engine
