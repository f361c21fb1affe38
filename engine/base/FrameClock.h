// Where the game's clocks stand at the current frame. `Time` keeps one and moves it on; what
// sits below the objects (the sequence scheduler) reads it through a reference.
#pragma once

#include <cstdint>

namespace engine {

struct FrameClock {
    double time = 0;              // scaled seconds from the start to the current frame
    double unscaledTime = 0;      // real seconds likewise
    std::uint64_t frameCount = 0; // frames begun so far; the first frame is frame 1
};

// Clock sums of many frames carry rounding: a time this close to its mark has reached it. Timed
// sequences and tweens both judge by it, so a wait and a tween of one length end together.
inline constexpr double kClockTolerance = 1e-6;

} // namespace engine
