/*
 * Subscribes to a skeleton component's posed event and copies bone poses onto scene transforms
 * each time it fires. follow turns bone names into cached indices, places the followers, then runs
 * the constraints from a list sorted by order. Constraints may come and go while that list is
 * being walked, so the changes are held back: removals leave null holes and additions wait in a
 * second list until the walk ends.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/skeleton/BoneConstraint.h"
#include "engine/skeleton/SkeletonComponent.h"

#include <algorithm>

namespace engine {

void BoneFollower::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("skeleton", skeleton);
    fields("bones", bones);
    fields("followers", followers);
    fields("followRotation", followRotation);
}

SkeletonComponent* BoneFollower::target() const {
    return skeleton ? skeleton.get() : gameObject().getComponent<SkeletonComponent>();
}

void BoneFollower::onEnable() {
    SkeletonComponent* followed = target();
    if (followed == nullptr) {
        Log::error("BoneFollower on '{}' has no skeleton to follow", gameObject().name());
        return;
    }
    m_handler = followed->onPosed.add([this] { follow(); });
    // Kept so that onDisable unsubscribes from this component even if `skeleton` has changed
    // since; follow does nothing while it is unset.
    m_subscribed = Ref<SkeletonComponent>(followed);
    follow();
}

void BoneFollower::onDisable() {
    if (SkeletonComponent* followed = m_subscribed.get()) {
        followed->onPosed.remove(m_handler);
    }
    m_subscribed.reset();
}

void BoneFollower::resolveBones(const SkeletonComponent& followed) {
    const SkeletonData& data = followed.skeleton()->data();
    // Names are looked up again only for other skeleton data or a different number of names, so a
    // missing bone is not logged at every pose.
    if (m_resolvedFor == &data && m_boneIndices.size() == bones.size()) {
        return;
    }
    m_resolvedFor = &data;
    m_boneIndices.clear();
    for (const std::string& name : bones) {
        const int index = data.findBone(name);
        if (index < 0) {
            Log::error("BoneFollower on '{}': skeleton '{}' has no bone named '{}'",
                       gameObject().name(), data.resourcePath(), name);
        }
        // An unknown name still takes a place as -1, which keeps index i matching followers[i].
        m_boneIndices.push_back(index);
    }
    if (bones.size() != followers.size()) {
        Log::error("BoneFollower on '{}' names {} bones for {} followers; the extra ones are left "
                   "out",
                   gameObject().name(), bones.size(), followers.size());
    }
}

void BoneFollower::follow() {
    SkeletonComponent* followed = m_subscribed.get();
    if (followed == nullptr || followed->skeleton() == nullptr) {
        return;
    }
    resolveBones(*followed);
    const Affine2 toWorld = followed->skeletonToWorld();
    const std::span<const Bone> poses = followed->skeleton()->bones();
    const std::size_t count = std::min(followers.size(), m_boneIndices.size());
    for (std::size_t i = 0; i < count; ++i) {
        Transform* follower = followers[i].get();
        if (follower == nullptr || m_boneIndices[i] < 0) {
            continue;
        }
        // Bone poses are in skeleton space; the outer transform takes them to the world.
        const Affine2 world = toWorld * poses[std::size_t(m_boneIndices[i])].world;
        // Keeps the follower's own depth, since bone poses have only x and y.
        follower->setPosition(Vec3(world.translation, follower->position().z));
        if (followRotation) {
            follower->setRotation(fromEuler({0, 0, world.rotation()}));
        }
    }
    runConstraints();
}

void BoneFollower::runConstraints() {
    m_running = true;
    // Indices, not iterators: a constraint may disable another one, which leaves a hole.
    for (std::size_t i = 0; i < m_constraints.size(); ++i) {
        if (BoneConstraint* constraint = m_constraints[i]) {
            constraint->constrain(*this);
        }
    }
    m_running = false;
    // The holes must go before anything is added, since addConstraint's search reads `order`
    // through these pointers.
    std::erase(m_constraints, nullptr);
    // With m_running now false, these go into the sorted list and first run at the next follow.
    std::vector<BoneConstraint*> added = std::move(m_added);
    m_added.clear();
    for (BoneConstraint* constraint : added) {
        addConstraint(*constraint);
    }
}

void BoneFollower::addConstraint(BoneConstraint& constraint) {
    if (m_running) {
        m_added.push_back(&constraint);
        return;
    }
    // After every constraint of the same order, so equal orders keep their registration order.
    const auto place = std::upper_bound(
        m_constraints.begin(), m_constraints.end(), constraint.order,
        [](int order, const BoneConstraint* other) { return order < other->order; });
    m_constraints.insert(place, &constraint);
}

void BoneFollower::removeConstraint(BoneConstraint& constraint) {
    // A constraint enabled and disabled during the same run is only in m_added, and would
    // otherwise be registered after it left.
    std::erase(m_added, &constraint);
    const auto found = std::find(m_constraints.begin(), m_constraints.end(), &constraint);
    if (found == m_constraints.end()) {
        return;
    }
    if (m_running) {
        *found = nullptr;
    } else {
        m_constraints.erase(found);
    }
}

} // namespace engine
