/*
 * Opens a window with its SDL renderer, or the same pair on SDL's offscreen video driver when no
 * window is wanted or none can be made. open() starts the video subsystem, then create() builds
 * window and renderer together or leaves neither. Each successful create() takes a new generation
 * number and destroyWindow() sets the live one to zero, which is how textures are matched to the
 * renderer that made them. A headless resize() runs through that same pair again.
 */
#include "engine/platform/desktop/SdlDisplay.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <initializer_list>
#include <SDL.h>

namespace engine::platform {
namespace {

bool hasScreen() {
#if defined(__EMSCRIPTEN__)
    // The page's canvas.
    return true;
#else
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset, so running with an empty DISPLAY and no
    // Wayland display goes headless.
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#endif
}

bool startVideo(const char* driver) {
    // The hint has to be set before the subsystem starts, because SDL reads it while initialising.
    // Null leaves the choice of driver to SDL.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::warning("SDL video driver '{}' did not start: {}", driver == nullptr ? "" : driver,
                     SDL_GetError());
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& options) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    // The engine batches its own draws; SDL's batching merges what remains between them.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (!options.headless) {
        if (!hasScreen()) {
            Log::info("No display found (DISPLAY and WAYLAND_DISPLAY are unset): running headless");
        } else if (startVideo(nullptr)) {
            display->m_videoStarted = true;
            if (display->create(options, nullptr, false)) {
                return display;
            }
            Log::warning("No window could be opened: running headless");
            // The windowed driver must be shut down before the offscreen one can take its place.
            // Clearing the flag keeps the destructor from quitting video a second time if the
            // offscreen start fails as well.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            display->m_videoStarted = false;
        }
    }
    if (!startVideo("offscreen")) {
        Log::error("Nothing can be drawn: SDL's offscreen video driver did not start");
        return nullptr;
    }
    display->m_videoStarted = true;
    // The first that works wins, so software is reached only when both OpenGL variants have
    // failed.
    for (const char* driver : {"opengl", "opengles2", "software"}) {
        if (display->create(options, driver, true)) {
            return display;
        }
    }
    Log::error("Nothing can be drawn: no SDL renderer works offscreen");
    return nullptr;
}

bool SdlDisplay::create(const DisplayOptions& options, const char* renderDriver, bool headless) {
    const bool software = renderDriver != nullptr && std::string_view(renderDriver) == "software";
    // The software renderer needs no GL context, so its window is made without the OpenGL flag and
    // can open where GL cannot.
    Uint32 windowFlags = software ? 0 : SDL_WINDOW_OPENGL;
    if (!headless) {
        windowFlags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        windowFlags |= options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    }
    m_window = SDL_CreateWindow("Orvendale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, windowFlags);
    if (m_window != nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver == nullptr ? "" : renderDriver);
        const Uint32 flags = headless ? 0 : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
        m_renderer = SDL_CreateRenderer(m_window, -1, flags);
        // A window is worth keeping even without acceleration, so the windowed case tries once
        // more in software before giving up.
        if (m_renderer == nullptr && !headless) {
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    // This also covers a window that failed to open, since the renderer is then still null. Both
    // pointers are null on return, ready for the next attempt.
    if (m_renderer == nullptr) {
        Log::warning("SDL renderer '{}' is not available: {}",
                     renderDriver == nullptr ? "default" : renderDriver, SDL_GetError());
        if (m_window != nullptr) {
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
        }
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(m_renderer, &info);
    m_rendererName = info.name;
    m_headless = headless;
    // rfind from position 0 is a prefix test: "opengl" and "opengles2" match, "software" does not.
    // The lookup waits until the renderer exists, because that is what loads the GL library.
    if (headless && m_rendererName.rfind("opengl", 0) == 0) {
        m_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    // The counter only rises, so a number is not reused: a resize takes the live generation from 1
    // to 0 and then to 2, and textures made under 1 stay recognisably dead.
    s_liveGeneration = ++s_lastGeneration;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    Log::info("Drawing {} at {}x{} with SDL's {} renderer", headless ? "headless" : "in a window",
              width(), height(), m_rendererName);
    return true;
}

void SdlDisplay::destroyWindow() {
    // The renderer goes before the window it draws into, and the generation is zeroed first so
    // that owners of its textures see them as gone.
    if (m_renderer != nullptr) {
        s_liveGeneration = 0;
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    m_finish = nullptr;
}

SdlDisplay::~SdlDisplay() {
    destroyWindow();
    if (m_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int SdlDisplay::width() const {
    int w = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, nullptr);
    return w;
}

int SdlDisplay::height() const {
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, nullptr, &h);
    return h;
}

bool SdlDisplay::resize(int width, int height) {
    if (m_headless) {
        // The offscreen driver draws into a surface of the size it was made with, whatever the
        // window says: a new size takes a new window and renderer (textures follow, as on any
        // renderer change).
        const std::string driver = m_rendererName;
        destroyWindow();
        if (!create({.headless = true, .width = width, .height = height}, driver.c_str(), true)) {
            Log::error("Headless drawing stopped: no {} renderer at {}x{}", driver, width, height);
            return false;
        }
    } else {
        SDL_SetWindowSize(m_window, width, height);
    }
    // The size is read back from the renderer instead of assumed, since a window manager may
    // refuse or adjust the request.
    return this->width() == width && this->height() == height;
}

void SdlDisplay::present() const {
    SDL_RenderPresent(m_renderer);
    if (m_finish != nullptr) {
        m_finish();
    }
}

} // namespace engine::platform
