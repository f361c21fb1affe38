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

} // namespace engine
