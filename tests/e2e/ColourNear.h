// Screenshots are compared at points, each colour within a tolerance on red, green and blue:
// the software rasteriser's filtering and blending move the last bits.
#pragma once

#include "engine/math/Math.h"

#include <cstdlib>

namespace e2e {

inline bool colourNear(engine::Rgba8 a, engine::Rgba8 b, int tolerance) {
    const auto close = [tolerance](int p, int q) {
        return std::abs(p - q) <= tolerance;
    };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace e2e
