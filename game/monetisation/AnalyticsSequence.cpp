/*
 * Moves a stored index forward one step at a time, sending an event for each step when analytics
 * run.
 */
#include "game/monetisation/AnalyticsSequence.h"

#include "engine/base/Service.h"
#include "engine/platform/Analytics.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"

namespace game {

// The stored step is read through this->key because the parameter has been moved from by then; key
// must stay declared before state.
AnalyticsSequence::AnalyticsSequence(std::string eventName, std::string key)
    : eventName(std::move(eventName)), key(std::move(key)),
      state(static_cast<short>(engine::Engine::prefs().getInt(this->key, -1))) {}

void AnalyticsSequence::setEvents(std::vector<std::string> steps) {
    events = std::move(steps);
}

void AnalyticsSequence::saveNextEvent(const std::string& step) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The loop goes on past a match, as a name may occur twice: with steps a, b, a and state
        // 1, index 0 is refused and index 2 accepted.
        if (events[i] == step) {
            saveNextEvent(static_cast<short>(i));
        }
    }
}

void AnalyticsSequence::saveNextEvent(short index) {
    if (index != state + 1 || static_cast<std::size_t>(index) >= events.size()) {
        return;
    }
    if (auto* analytics = engine::Service<engine::platform::Analytics>::find()) {
        analytics->customEvent(eventName, {{key, events[static_cast<std::size_t>(index)]}});
    }
    engine::Engine::prefs().setInt(key, index);
    state = index;
}

} // namespace game
