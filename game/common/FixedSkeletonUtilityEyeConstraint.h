// Makes a skeletal character's eyes look at something: each time the bone follower has placed
// the skeleton's objects, every eye is drawn from its rest place towards the target, by up to
// `radius`, and never faster than `speed`, so the eyes glide rather than jump. The eyes are
// children of this constraint's object; the follower (on the skeleton above) runs it only
// while the game plays.
#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/skeleton/BoneConstraint.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class FixedSkeletonUtilityEyeConstraint : public engine::BoneConstraint {
public:
    std::vector<engine::Ref<engine::Transform>> eyes;
    // The furthest an eye strays from its rest place, world units.
    float radius = 0.5f;
    // None: the eyes keep looking at `targetPosition`.
    engine::Ref<engine::Transform> target;
    engine::Vec3 targetPosition{0, 0, 0};
    // World units per second.
    float speed = 10;

    void DoUpdate();
    void constrain(engine::BoneFollower&) override { DoUpdate(); }

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;

private:
    // The eyes' rest local positions, and the centre of the box around them.
    std::vector<engine::Vec3> origins;
    engine::Vec3 centerPoint{0, 0, 0};
};

} // namespace game
