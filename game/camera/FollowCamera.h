// Keeps a 2D camera trailing a target with a smoothed motion, looking ahead horizontally in
// the direction the target last moved, never below `yPosRestriction`. Without a target it
// looks for the object tagged "Player", at most twice a second.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    // Seconds the smoothing takes to catch up.
    float damping = 1;
    // World units ahead of the target.
    float lookAheadFactor = 3;
    // World units per second.
    float lookAheadReturnSpeed = 0.5f;
    // World units in one frame.
    float lookAheadMoveThreshold = 0.1f;
    float yPosRestriction = -1;
    bool follow = true;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

    // Back at (0, 0, -10) with everything it carried forgotten, and following turned off.
    void reset();
    void FindPlayer();

protected:
    void start() override;
    void lateUpdate() override;

private:
    engine::Vec3 targetPosition() const;

    float offsetZ = 0;
    engine::Vec3 lastTargetPosition{0};
    engine::Vec3 currentVelocity{0};
    engine::Vec3 lookAheadPos{0};
    float nextTimeToSearch = 0;
};

} // namespace game
