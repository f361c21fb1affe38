/*
 * Finds the bone follower to work with when enabled, adds this constraint to its list and takes it
 * out again when disabled.
 */
#include "engine/skeleton/BoneConstraint.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/skeleton/BoneFollower.h"

namespace engine {

void BoneConstraint::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("follower", follower);
    fields("order", order);
}

void BoneConstraint::onEnable() {
    BoneFollower* target =
        follower ? follower.get() : gameObject().getComponentInParent<BoneFollower>();
    if (target == nullptr) {
        Log::error("{} on '{}' has no bone follower to work with", type().name,
                   gameObject().name());
        return;
    }
    target->addConstraint(*this);
    // Remembered apart from `follower`, which may be changed while enabled; onDisable must leave
    // the follower that was actually joined.
    m_registeredWith = Ref<BoneFollower>(target);
}

void BoneConstraint::onDisable() {
    if (BoneFollower* target = m_registeredWith.get()) {
        target->removeConstraint(*this);
    }
    m_registeredWith.reset();
}

} // namespace engine
