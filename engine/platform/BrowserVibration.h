// A vibration pattern in the browser's terms (navigator.vibrate): alternating buzzes and
// waits, starting with a buzz, where the engine's patterns start with a wait, as Android's
// do. A pattern that repeats is the part played once and the part played again until a
// cancel, each in the browser's terms; there is no loop when it would last no time at all.
#pragma once

#include "engine/platform/Vibrator.h"

#include <vector>

namespace engine::platform {

struct BrowserVibration {
    std::vector<int> once;
    std::vector<int> loop;
};

// `repeat` as Vibrator::vibrate takes it: -1, or an index into the pattern.
BrowserVibration browserVibration(const Vibrator::Pattern& pattern, int repeat);

} // namespace engine::platform
