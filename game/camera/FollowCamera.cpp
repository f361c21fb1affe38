/*
 * Follows a target in the late update with smoothing, aiming ahead of it in the direction it moves
 * along x. Without a live target it looks for one by tag at intervals. Each followed frame stores
 * the target's position, from which the next one measures the movement. Switching `follow` off
 * stops both the movement and the search.
 */
#include "game/camera/FollowCamera.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kSearchInterval = 0.5f;
}

void FollowCamera::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("target", target);
    fields("damping", damping);
    fields("lookAheadFactor", lookAheadFactor);
    fields("lookAheadReturnSpeed", lookAheadReturnSpeed);
    fields("lookAheadMoveThreshold", lookAheadMoveThreshold);
    fields("yPosRestriction", yPosRestriction);
    fields("follow", follow);
}

void FollowCamera::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("lookAheadPos", lookAheadPos);
    live("nextTimeToSearch", nextTimeToSearch);
}

void FollowCamera::visitOperations(engine::OperationVisitor& ops) {
    ops("reset", [this] { reset(); });
    // Nothing in the component turns following back on after a reset: a scene event does.
    ops("setFollow", [this](bool on) { follow = on; });
}

engine::Vec3 FollowCamera::targetPosition() const {
    return target ? target->position() : engine::Vec3(0);
}

void FollowCamera::start() {
    lastTargetPosition = targetPosition();
    // The depth distance found here is held while following. Without a target the origin stands
    // in, so it equals the camera's own z.
    offsetZ = transform().position().z - lastTargetPosition.z;
}

void FollowCamera::reset() {
    transform().setPosition({0, 0, -10});
    lastTargetPosition = engine::Vec3(0);
    // Clearing the velocity keeps the smoothing from carrying old motion into the next follow. The
    // target and `offsetZ` are kept.
    currentVelocity = engine::Vec3(0);
    lookAheadPos = engine::Vec3(0);
    follow = false;
}

void FollowCamera::FindPlayer() {
    const float now = engine::Engine::time().time();
    if (!follow || now < nextTimeToSearch) {
        return;
    }
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        target = engine::Ref<engine::Transform>(player->transform());
    }
    // Set whether or not a player was found, so a scene without one is searched about twice a
    // second, not each frame.
    nextTimeToSearch = now + kSearchInterval;
}

void FollowCamera::lateUpdate() {
    if (!follow) {
        return;
    }
    if (!target) {
        FindPlayer();
        // Even when the search succeeds, the camera first moves in the next frame.
        return;
    }
    const float dt = engine::Engine::time().deltaTime();
    const engine::Vec3 at = target->position();
    const float xMoveDelta = at.x - lastTargetPosition.x;
    // The threshold applies to one frame's movement. Above it the look-ahead jumps to full length
    // at once; otherwise it shrinks steadily, by 0.01 for a return speed of 0.5 and a frame of
    // 0.02 s.
    if (std::abs(xMoveDelta) > lookAheadMoveThreshold) {
        lookAheadPos = {lookAheadFactor * (xMoveDelta >= 0 ? 1.0f : -1.0f), 0, 0};
    } else {
        lookAheadPos =
            engine::moveTowards(lookAheadPos, engine::Vec3(0), dt * lookAheadReturnSpeed);
    }
    const engine::Vec3 aim = at + lookAheadPos + engine::Vec3(0, 0, offsetZ);
    engine::Vec3 next =
        engine::smoothDamp(transform().position(), aim, currentVelocity, damping, dt);
    // Applied after the smoothing, so the camera stops at the lower limit even when the target
    // drops below it.
    next.y = std::max(next.y, yPosRestriction);
    transform().setPosition(next);
    lastTargetPosition = at;
}

} // namespace game
