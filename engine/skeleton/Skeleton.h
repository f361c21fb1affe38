// One posable instance of skeleton data: each bone's local values and world transform, each
// slot's colour and attachment, the current skin and a tint over everything. Animations
// write the local values; updateWorldTransforms makes the world poses from them.
#pragma once

#include "engine/math/Math.h"
#include "engine/skeleton/Affine2.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

struct Bone {
    Vec2 position{0, 0};
    float rotation = 0;
    Vec2 scale{1, 1};
    // Skeleton space; valid after updateWorldTransforms.
    Affine2 world;
};

struct Slot {
    Color colour;
    int attachment = -1;                      // an index into SkeletonData::attachmentNames
    const RegionAttachment* region = nullptr; // what `attachment` is in the current skin
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *m_data; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return m_data; }

    std::span<Bone> bones() { return m_bones; }
    std::span<const Bone> bones() const { return m_bones; }
    std::span<const Slot> slots() const { return m_slots; }
    // Null when there is no bone of that name.
    const Bone* findBone(std::string_view name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setSlotColour(int slot, Color colour) { m_slots[std::size_t(slot)].colour = colour; }
    // Shows the attachment of that name (an attachmentNames index, -1 for none) as the current
    // skin has it, or the default skin when the current one lacks it.
    void setAttachment(int slot, int attachment);

    // The default skin is named "default"; an unknown name is logged and changes nothing.
    // The slots show the new skin's attachments at once.
    bool setSkin(std::string_view name);
    const Skin& skin() const { return *m_skin; }

    // Multiplies every slot's and attachment's colour.
    Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = tint; }

    void updateWorldTransforms();

private:
    const RegionAttachment* resolve(int slot, int attachment) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    const Skin* m_skin;
    Color m_tint;
};

} // namespace engine
