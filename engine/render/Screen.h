// The size of the screen the game draws on, in pixels. A resize shows here from the next
// frame; a run without a display reports the size it was given (1280 × 720 unless told).
#pragma once

#include "engine/base/Service.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Screen {
public:
    // Inline: fitters ask every frame whether the size changed.
    static int width() { return service<Renderer>().screenWidth(); }
    static int height() { return service<Renderer>().screenHeight(); }
    // Paints the whole screen at once, bars outside the viewport included, as a full-screen
    // clear would; meant for a camera's pre-cull handlers. Outside drawing it does nothing.
    static void clear(Color color);
};

} // namespace engine
