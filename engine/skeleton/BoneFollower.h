// Makes scene objects follow bones of a skeleton: each time the skeleton is posed, every
// follower is moved to its bone (and turned with it), then the constraints registered with
// this follower run, lowest `order` first and, for equal orders, in the order they
// registered, so a constraint sees every follower already in place.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class BoneConstraint;
class SkeletonComponent;
class Transform;

class BoneFollower : public Behaviour {
public:
    // None: the skeleton on this object.
    Ref<SkeletonComponent> skeleton;
    // followers[i] follows the bone named bones[i].
    std::vector<std::string> bones;
    std::vector<Ref<Transform>> followers;
    bool followRotation = true;

    void visitFields(FieldVisitor& fields) override;

    // Places the followers now and runs the constraints.
    void follow();

    // BoneConstraint calls these as it is enabled and disabled.
    void addConstraint(BoneConstraint& constraint);
    void removeConstraint(BoneConstraint& constraint);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    SkeletonComponent* target() const;
    void resolveBones(const SkeletonComponent& skeleton);
    void runConstraints();

    Ref<SkeletonComponent> m_subscribed;
    Event<>::HandlerId m_handler = 0;
    // Bone indices for `bones`, -1 for a name the skeleton lacks, made for m_resolvedFor.
    std::vector<int> m_boneIndices;
    const void* m_resolvedFor = nullptr;
    std::vector<BoneConstraint*> m_constraints;
    std::vector<BoneConstraint*> m_added; // while the constraints run
    bool m_running = false;
};

} // namespace engine
