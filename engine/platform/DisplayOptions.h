// What kind of drawing surface a run asks the platform for.
#pragma once

namespace engine {

struct DisplayOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

} // namespace engine
