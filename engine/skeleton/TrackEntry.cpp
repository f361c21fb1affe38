/*
 * Gives a new entry its own empty state and maps played time to pose time.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrackEntry::TrackEntry() : m_state(std::make_shared<State>()) {}

float TrackEntry::State::poseTime() const {
    const float duration = animation ? animation->duration : 0.0f;
    if (duration <= 0) {
        return 0;
    }
    if (loop) {
        // With a duration of 2, time 5 gives 1 and time 4 gives 0, the loop's start.
        return float(std::fmod(time, double(duration)));
    }
    return float(std::min(time, double(duration)));
}

} // namespace engine
