// Moves its object at a constant speed along waypoints in the plane, turning it smoothly to
// face where it goes if asked, and at the last waypoint either travelling on to the first
// (Circle) or jumping back to it (Restart). The object keeps its depth all the way.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class FollowPoints : public engine::Behaviour {
public:
    enum class TypeTravel { Circle = 0, Restart = 1 };
    using onCompleteCallback = std::function<void()>;

    TypeTravel typeTravel = TypeTravel::Circle;
    // World units per second.
    float speed = 5;
    bool followWithAngle = true;
    bool playOnAwake = true;
    std::vector<engine::Ref<engine::Transform>> points;
    // The waypoint being approached.
    int currentWayPoint = 0;
    engine::Ref<engine::Transform> targetWayPoint;

    // Replaces the waypoints; the first call also takes the object's place as the one Reset
    // goes back to. With two or more, the tour begins again at the first.
    void setPoints(std::vector<engine::Ref<engine::Transform>> waypoints);
    void Play() { isPlay = true; }
    void Stop() { isPlay = false; }
    // Back to the starting place, still heading for the same waypoint.
    void Reset();
    void setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    // Called each time the last waypoint is reached.
    void setOnCompleteCallback(onCompleteCallback callback) { onComplete = std::move(callback); }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

    onCompleteCallback onComplete;

private:
    void step();
    void turnTowardsTravel(float seconds);
    void arrive();
    void placeAt(const engine::Transform& waypoint);

    engine::Vec3 tmpPosition{0, 0, 0};
    float originalZ = 0;
    engine::Vec3 direction{0, 0, 0};
    engine::Vec3 originalPosition{0, 0, 0};
    float angle = 0;
    bool isPlay = true;
    bool isInit = false;
};

} // namespace game

template <> struct engine::EnumInfo<game::FollowPoints::TypeTravel> {
    static constexpr EnumMember members[] = {{"Circle", 0}, {"Restart", 1}};
};
