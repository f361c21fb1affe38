// A vertex as a draw list hands it to the renderer: viewport pixels (x right, y down), the
// tint as bytes and texture coordinates. The renderer's backend reads these in place.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct DrawVertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

} // namespace engine
