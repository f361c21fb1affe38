// The arithmetic every camera fitter shares, exactly as the layouts were designed against it:
// the screen's aspect in 32-bit floats, 16:9 as the float 1.7777778, whole design pixels
// rounded with halves going to the even neighbour.
#pragma once

#include <cmath>

namespace game {

inline constexpr float kWideAspect = 1.7777778f; // 16:9
inline constexpr float kTallAspect = 0.5625f;    // 9:16

inline float screenAspect(int width, int height) {
    return float(width) / float(height);
}

// The default rounding mode is to nearest with ties to even, which is what the layouts expect.
inline int rnd(float x) {
    return int(std::nearbyint(x));
}

} // namespace game
