/*
 * Records the eyes' rest places in awake, then has DoUpdate work out one gaze offset that all eyes
 * share. Rest places are local and converted to world space on each run, so they follow this
 * object as it moves.
 */
#include "game/common/FixedSkeletonUtilityEyeConstraint.h"

#include "engine/core/FieldRef.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

using engine::Vec3;

void FixedSkeletonUtilityEyeConstraint::visitFields(engine::FieldVisitor& fields) {
    BoneConstraint::visitFields(fields);
    fields("eyes", eyes);
    fields("radius", radius);
    fields("target", target);
    fields("targetPosition", targetPosition);
    fields("speed", speed);
}

void FixedSkeletonUtilityEyeConstraint::awake() {
    origins.clear();
    Vec3 low{0, 0, 0};
    Vec3 high{0, 0, 0};
    for (const auto& eye : eyes) {
        // An empty entry still takes a slot, at the local origin, to keep origins and eyes matched
        // by index.
        const Vec3 rest = eye ? eye->localPosition() : Vec3{0, 0, 0};
        // The box begins as a point at the first eye.
        low = origins.empty() ? rest : glm::min(low, rest);
        high = origins.empty() ? rest : glm::max(high, rest);
        origins.push_back(rest);
    }
    centerPoint = (low + high) * 0.5f;
}

void FixedSkeletonUtilityEyeConstraint::DoUpdate() {
    if (target) {
        // Storing the position lets the eyes keep looking at the last known place once the target
        // is gone.
        targetPosition = target->position();
    }
    Vec3 dir = targetPosition - transform().transformPoint(centerPoint);
    // Shorter offsets stay as they are, so a near target pulls less: with a radius of 0.5, one 0.4
    // away shifts the eyes by 0.2, one 3 away by 0.5. This also avoids normalizing a zero vector.
    if (glm::length(dir) > 1) {
        dir = glm::normalize(dir);
    }
    const float step = speed * engine::Engine::time().deltaTime();
    // Eyes added after awake have no recorded rest place and are left alone.
    for (std::size_t i = 0; i < eyes.size() && i < origins.size(); ++i) {
        if (engine::Transform* eye = eyes[i].get()) {
            const Vec3 goal = transform().transformPoint(origins[i]) + dir * radius;
            eye->setPosition(engine::moveTowards(eye->position(), goal, step));
        }
    }
}

} // namespace game
