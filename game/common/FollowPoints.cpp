/*
 * Moves the object towards targetWayPoint on each update while playing, and on arrival selects the
 * next waypoint. Travel and arrival are judged in the x-y plane, with the depth taken from
 * originalZ. awake saves the original position before start puts the object on the first waypoint,
 * so Reset returns to where it was before the tour.
 */
#include "game/common/FollowPoints.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {

using engine::Vec2;
using engine::Vec3;

void FollowPoints::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("typeTravel", typeTravel);
    fields("speed", speed);
    fields("followWithAngle", followWithAngle);
    fields("playOnAwake", playOnAwake);
    fields("points", points);
}

void FollowPoints::visitOperations(engine::OperationVisitor& ops) {
    ops("Play", [this] { Play(); });
    ops("Stop", [this] { Stop(); });
    ops("Reset", [this] { Reset(); });
}

void FollowPoints::awake() {
    originalPosition = transform().position();
    originalZ = originalPosition.z;
    currentWayPoint = 0;
    isPlay = playOnAwake;
}

void FollowPoints::start() {
    // Ending here turns playing off, and setPoints does not turn it on again, so waypoints
    // supplied later also need a call to Play.
    if (points.size() < 2 || !points[std::size_t(currentWayPoint)]) {
        isPlay = false;
        return;
    }
    targetWayPoint = points[std::size_t(currentWayPoint)];
    transform().setPosition(targetWayPoint->position());
}

void FollowPoints::setPoints(std::vector<engine::Ref<engine::Transform>> waypoints) {
    points = std::move(waypoints);
    if (!isInit) {
        originalPosition = transform().position();
        originalZ = originalPosition.z;
        isInit = true;
    }
    if (points.size() >= 2 && points.front()) {
        currentWayPoint = 0;
        targetWayPoint = points.front();
        placeAt(*targetWayPoint);
    }
}

void FollowPoints::Reset() {
    tmpPosition = {originalPosition.x, originalPosition.y, originalZ};
    transform().setPosition(tmpPosition);
}

void FollowPoints::update() {
    // An empty target halts the tour, since the next waypoint is selected only by a step that
    // arrives.
    if (points.size() >= 2 && isPlay && targetWayPoint) {
        step();
    }
}

void FollowPoints::step() {
    const float seconds = engine::Engine::time().deltaTime();
    const Vec3 goal = targetWayPoint->position();
    direction = goal - transform().position();
    if (followWithAngle) {
        turnTowardsTravel(seconds);
    }
    const Vec3 here = transform().position();
    // Both depths are zeroed so that a waypoint at another z does not use up part of the step:
    // speed 5 over 0.02 seconds covers 0.1 units in the plane.
    const Vec3 flat =
        engine::moveTowards({here.x, here.y, 0}, {goal.x, goal.y, 0}, speed * seconds);
    tmpPosition = {flat.x, flat.y, originalZ};
    transform().setPosition(tmpPosition);
    const Vec2 left = Vec2(goal) - Vec2(flat);
    // The distance is squared, so arrival means closer than 0.00001 units.
    if (glm::dot(left, left) < 1e-10f) {
        arrive();
    }
}

void FollowPoints::turnTowardsTravel(float seconds) {
    // Converts radians to degrees: a direction of (0, 1) gives 90, so the object's own x axis is
    // what faces forward.
    angle = std::atan2(direction.y, direction.x) * 57.29578f;
    const engine::Quat heading = engine::fromEuler({0, 0, angle});
    // A frame of 0.02 seconds closes 0.32 of the remaining turn; the cap at 1 stops long frames
    // from overshooting the heading.
    transform().setRotation(
        glm::slerp(transform().rotation(), heading, std::min(seconds * 16, 1.0f)));
}

void FollowPoints::arrive() {
    ++currentWayPoint;
    if (currentWayPoint == static_cast<int>(points.size())) {
        currentWayPoint = 0;
        if (onComplete) {
            // Runs before any jump, so the callback finds the object still at the last waypoint
            // but currentWayPoint already 0.
            onComplete();
        }
        if (typeTravel == TypeTravel::Restart && points.front()) {
            placeAt(*points.front());
        }
    }
    // After a Restart jump this is the waypoint the object stands on, so the next step arrives at
    // once and selects the second.
    targetWayPoint = points[std::size_t(currentWayPoint)];
}

void FollowPoints::placeAt(const engine::Transform& waypoint) {
    const Vec3 at = waypoint.position();
    tmpPosition = {at.x, at.y, originalZ};
    transform().setPosition(tmpPosition);
}

} // namespace game
