// One named animation of a skeleton: timelines that key bone rotation, position and scale,
// slot attachment and slot colour, plus named events at times. Values are the bone's or
// slot's own (local) values, as in the setup pose, not offsets from it.
#pragma once

#include "engine/math/Math.h"
#include "engine/skeleton/Keys.h"

#include <string>
#include <vector>

namespace engine {

class Skeleton;

template <class T> struct Timeline {
    int target = 0; // a bone or slot index
    Keys<T> keys;
};

// Attachment keys hold until the next key; -1 shows nothing in the slot.
struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class Animation {
public:
    std::string name;
    // The time of the last key or event.
    float duration = 0;
    std::vector<Timeline<float>> rotations;
    std::vector<Timeline<Vec2>> positions;
    std::vector<Timeline<Vec2>> scales;
    std::vector<Timeline<Vec4>> colours;
    std::vector<AttachmentTimeline> attachments;
    // In time order.
    std::vector<AnimationEvent> events;

    // Poses the keyed bones and slots at `time` (0 to duration); the rest stay as they are.
    void apply(Skeleton& skeleton, float time) const;
};

} // namespace engine
