// A rule that runs each time a bone follower has placed its objects, for what a bone pose
// alone cannot give (keep an object upright, clamp it to an area, aim it). It registers with
// its follower when enabled and leaves when disabled, so only live constraints run, and only
// while the game runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class BoneFollower;

class BoneConstraint : public Behaviour {
public:
    // None: the nearest bone follower on this object or its parents.
    Ref<BoneFollower> follower;
    // Lower runs first; read when the constraint registers.
    int order = 0;

    void visitFields(FieldVisitor& fields) override;

    virtual void constrain(BoneFollower& follower) = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Ref<BoneFollower> m_registeredWith;
};

} // namespace engine
