#include "engine/platform/BrowserVibration.h"

#include <numeric>

namespace engine::platform {
namespace {

// From `from` on; a part that starts on a wait (an even index) gets a buzz of none first.
std::vector<int> browserPart(const Vibrator::Pattern& pattern, std::size_t from) {
    std::vector<int> part;
    if (from % 2 == 0) {
        part.push_back(0);
    }
    for (std::size_t i = from; i < pattern.size(); ++i) {
        part.push_back(int(pattern[i].count()));
    }
    return part;
}

} // namespace

BrowserVibration browserVibration(const Vibrator::Pattern& pattern, int repeat) {
    BrowserVibration vibration{browserPart(pattern, 0), {}};
    if (repeat >= 0 && std::size_t(repeat) < pattern.size()) {
        vibration.loop = browserPart(pattern, std::size_t(repeat));
        if (std::accumulate(vibration.loop.begin(), vibration.loop.end(), 0) == 0) {
            vibration.loop.clear();
        }
    }
    return vibration;
}

} // namespace engine::platform
