/*
 * Turns the scene's parallel lists into one flat track that the capsule can play step by step.
 * track() checks the lists against each other, looks each clip name up with Gashapon::danceClip
 * and writes the repeats out. A fault is logged and gives an empty track, not a partial one.
 */
#include "game/minigame/DanceSounds.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/minigame/Gashapon.h"

namespace game {

void DanceSounds::visitFields(engine::FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("dance", dance);
    fields("clips", clips);
    fields("volumes", volumes);
    fields("waits", waits);
    fields("repeats", repeats);
    fields("loopFrom", loopFrom);
}

DanceSounds::Track DanceSounds::track(const Gashapon& capsule) const {
    auto refuse = [this](std::string_view why) {
        engine::Log::error("DanceSounds '{}' on '{}' cannot be played: {}", dance,
                           gameObject().name(), why);
        return Track{};
    };
    const std::size_t count = clips.size();
    if (volumes.size() != count || waits.size() != count || repeats.size() != count) {
        return refuse("it needs as many volumes, waits and repeats as clips");
    }
    // The sign is tested before the cast, which would turn -1 into a huge index. Empty lists are
    // refused here too.
    if (loopFrom < 0 || static_cast<std::size_t>(loopFrom) >= count) {
        return refuse("its loop begins at no step");
    }
    Track track;
    bool loopWaits = false;
    for (std::size_t k = 0; k < count; ++k) {
        Clip clip; // none: a silence
        if (!clips[k].empty()) {
            const Clip* named = capsule.danceClip(clips[k]);
            if (named == nullptr) {
                return refuse(fmt::format("'{}' is no clip of the capsule", clips[k]));
            }
            clip = *named;
        }
        const bool looped = k >= static_cast<std::size_t>(loopFrom);
        if (k == static_cast<std::size_t>(loopFrom)) {
            // Counted in written-out steps: repeats {2, 1, 3} with loopFrom 1 give six steps, and
            // the last goes back to step 2.
            track.loopFrom = track.steps.size();
        }
        for (int n = 0; n < repeats[k]; ++n) {
            track.steps.push_back({clip, volumes[k], waits[k]});
            loopWaits = loopWaits || (looped && waits[k] > 0);
        }
    }
    // A loop whose repeats are all 0 is refused here as well, so an accepted loopFrom points at a
    // real step.
    if (!loopWaits) {
        return refuse("its loop never waits");
    }
    return track;
}

} // namespace game
