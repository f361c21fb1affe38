// The size of the screen the game draws on, in pixels. A resize shows here from the next
// frame; a run without a display reports the size it was given (1280 × 720 unless told).
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
};

} // namespace engine
