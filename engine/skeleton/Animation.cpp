/*
 * Samples each timeline at one time and writes the result over the skeleton's local bone values
 * and slots, with no blending. World transforms are left as they were, so
 * Skeleton::updateWorldTransforms has to run afterwards. Targets index bones and slots unchecked.
 */
#include "engine/skeleton/Animation.h"

#include "engine/skeleton/Skeleton.h"

#include <algorithm>

namespace engine {

void Animation::apply(Skeleton& skeleton, float time) const {
    std::span<Bone> bones = skeleton.bones();
    for (const Timeline<float>& timeline : rotations) {
        bones[timeline.target].rotation = timeline.keys.sample(time);
    }
    for (const Timeline<Vec2>& timeline : positions) {
        bones[timeline.target].position = timeline.keys.sample(time);
    }
    for (const Timeline<Vec2>& timeline : scales) {
        bones[timeline.target].scale = timeline.keys.sample(time);
    }
    for (const Timeline<Vec4>& timeline : colours) {
        const Vec4 c = timeline.keys.sample(time);
        skeleton.setSlotColour(timeline.target, {c.r, c.g, c.b, c.a});
    }
    for (const AttachmentTimeline& timeline : attachments) {
        // A key counts from its exact time: with keys at 0.5 and 1.0, time 0.7 picks key 0 and
        // time 1.0 picks key 1.
        const auto after = std::upper_bound(timeline.times.begin(), timeline.times.end(), time);
        // Before its first key the timeline leaves the slot as it is.
        if (after != timeline.times.begin()) {
            skeleton.setAttachment(
                timeline.slot,
                timeline.attachments[std::size_t(after - timeline.times.begin()) - 1]);
        }
    }
}

} // namespace engine
