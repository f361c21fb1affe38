// A handle to one animation played on one track of an animation state. It stays safe to use
// after its animation has been replaced; a replaced or cleared entry never fires again, so a
// sequence waiting on its completion keeps waiting.
//
//     TrackEntry dance = skeleton.setAnimation(0, "dance", false);
//     co_await dance.complete();
#pragma once

#include "engine/core/Event.h"
#include "engine/sequence/Signal.h"
#include "engine/skeleton/Animation.h"

#include <memory>
#include <string>

namespace engine {

class TrackEntry {
public:
    // An entry that plays nothing and never fires.
    TrackEntry();

    // Whether the entry plays an animation (unknown names give an entry that does not).
    explicit operator bool() const { return m_state->animation != nullptr; }
    // Still playing on its track: not replaced nor cleared.
    bool isCurrent() const { return m_state->current; }

    // Fires at the end of every loop of a looping entry, once at the end of one that does not
    // loop (which then holds its last pose).
    const Signal& complete() const { return m_state->complete; }
    // Raised with the event's name as the animation passes one of its events.
    Event<const std::string&>& onEvent() const { return m_state->events; }

    const Animation* animation() const { return m_state->animation.get(); }
    bool loop() const { return m_state->loop; }
    // Seconds played, counting every loop.
    double time() const { return m_state->time; }
    // The time within the animation that its pose is taken at.
    float animationTime() const { return m_state->poseTime(); }

    friend bool operator==(const TrackEntry& a, const TrackEntry& b) {
        return a.m_state == b.m_state;
    }

private:
    friend class AnimationState;

    struct State {
        // Shares the skeleton data's ownership, so the handle may outlive the skeleton.
        std::shared_ptr<const Animation> animation;
        bool loop = false;
        bool current = false;
        bool advanced = false;
        double time = 0;
        Signal complete;
        Event<const std::string&> events;

        float poseTime() const;
    };

    explicit TrackEntry(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
};

} // namespace engine
