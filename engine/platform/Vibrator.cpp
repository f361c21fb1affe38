/*
 * Checks vibration requests, passes them to the platform's play and stop, and records each one
 * passed on for takeRequests. The mutex covers only the record, not the platform calls.
 */
#include "engine/platform/Vibrator.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <utility>

namespace engine::platform {

void Vibrator::vibrate(std::chrono::milliseconds length) {
    vibrate(Pattern{std::chrono::milliseconds{0}, length}, -1);
}

void Vibrator::vibrate(const Pattern& pattern, int repeat) {
    const bool negative = std::any_of(pattern.begin(), pattern.end(),
                                      [](std::chrono::milliseconds ms) { return ms.count() < 0; });
    // A pattern of two entries accepts -1, 0 and 1. The sign is tested before the cast, which
    // would turn a negative index into a huge one.
    const bool repeatFits = repeat == -1 || (repeat >= 0 && std::size_t(repeat) < pattern.size());
    if (negative || !repeatFits || pattern.empty()) {
        Log::error("Vibration refused: a pattern of {} entries{} with repeat index {}",
                   pattern.size(), negative ? " (a negative one among them)" : "", repeat);
        // Leaves before play and keep, so takeRequests does not list a refused pattern.
        return;
    }
    const bool played = play(pattern, repeat);
    keep({pattern, repeat, false, played});
}

void Vibrator::cancel() {
    stop();
    keep({{}, -1, true, hasVibrator()});
}

std::vector<Vibrator::Request> Vibrator::takeRequests() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_requests, {});
}

void Vibrator::keep(Request request) {
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

} // namespace engine::platform
