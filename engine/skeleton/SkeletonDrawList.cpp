/*
 * Turns a skeleton's current pose into world-space quads by walking its slots from first to last,
 * which keeps the back-to-front order.
 */
#include "engine/skeleton/SkeletonDrawList.h"

#include "engine/skeleton/Skeleton.h"

namespace engine {

void SkeletonDrawList::build(const Skeleton& skeleton, const Affine2& skeletonToWorld) {
    m_quads.clear();
    const std::span<const Slot> slots = skeleton.slots();
    const std::span<const Bone> bones = skeleton.bones();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const RegionAttachment* region = slots[i].region;
        if (region == nullptr) {
            continue;
        }
        // The tint takes part in the alpha test, so a tint with alpha 0 empties the whole list.
        const Color colour = skeleton.tint() * slots[i].colour * region->colour;
        if (colour.a <= 0) {
            continue;
        }
        // Right to left: attachment corners go through the bone first, then from skeleton space to
        // the world.
        const Affine2 toWorld =
            skeletonToWorld * bones[std::size_t(skeleton.data().slots[i].bone)].world;
        SkeletonQuad& quad = m_quads.emplace_back();
        quad.region = region->region;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            quad.corners[corner] = toWorld.apply(region->corners[corner]);
        }
        quad.uvs = region->uvs;
        quad.colour = colour;
    }
}

} // namespace engine
