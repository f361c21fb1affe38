/*
 * Holds the pose of one skeleton: resets it to the setup values, resolves slot attachments through
 * the current skin and composes world transforms down the bone tree. Changing local values does
 * not touch the world transforms until updateWorldTransforms runs. The skin and region pointers
 * are borrowed from the shared data, which m_data keeps alive.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/log/Log.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)), m_bones(m_data->bones.size()), m_slots(m_data->slots.size()),
      m_skin(&m_data->defaultSkin()) {
    // Needs m_skin already set, because resetting the slots looks their attachments up in it.
    setToSetupPose();
    updateWorldTransforms();
}

const Bone* Skeleton::findBone(std::string_view name) const {
    const int index = m_data->findBone(name);
    return index < 0 ? nullptr : &m_bones[std::size_t(index)];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneData& setup = m_data->bones[i];
        m_bones[i].position = setup.position;
        m_bones[i].rotation = setup.rotation;
        m_bones[i].scale = setup.scale;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].colour = m_data->slots[i].colour;
        setAttachment(int(i), m_data->slots[i].attachment);
    }
}

void Skeleton::setAttachment(int slot, int attachment) {
    Slot& target = m_slots[std::size_t(slot)];
    // Skipping the lookup for an unchanged name keeps the per-frame reset to the setup pose
    // cheap.
    if (target.attachment == attachment && (target.region != nullptr || attachment < 0)) {
        return;
    }
    target.attachment = attachment;
    target.region = resolve(slot, attachment);
}

const RegionAttachment* Skeleton::resolve(int slot, int attachment) const {
    if (attachment < 0) {
        return nullptr;
    }
    if (const RegionAttachment* own = m_skin->find(slot, attachment)) {
        return own;
    }
    return m_data->defaultSkin().find(slot, attachment);
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = m_data->findSkin(name);
    if (skin == nullptr) {
        Log::error("Skeleton '{}' has no skin named '{}'", m_data->resourcePath(), name);
        return false;
    }
    m_skin = skin;
    // The slots keep their attachment indices, but their region pointers still come from the old
    // skin.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].region = resolve(int(i), m_slots[i].attachment);
    }
    return true;
}

void Skeleton::updateWorldTransforms() {
    // boneOrder must list a parent before its children, or a child would use the parent's previous
    // pose. An unscaled parent at (10, 0) turned 90 degrees puts a child at local (5, 0) at (10,
    // 5).
    for (const int index : m_data->boneOrder) {
        Bone& bone = m_bones[std::size_t(index)];
        const Affine2 local = Affine2::fromParts(bone.position, bone.rotation, bone.scale);
        const int parent = m_data->bones[std::size_t(index)].parent;
        bone.world = parent < 0 ? local : m_bones[std::size_t(parent)].world * local;
    }
}

} // namespace engine
