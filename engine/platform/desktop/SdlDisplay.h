// The desktop's drawing surface: an SDL window with its SDL renderer, or, headless, the same
// on SDL's offscreen video driver (OpenGL through Mesa when it can, software otherwise), so
// that a run without a screen draws exactly what a window would show.
#pragma once

#include "engine/platform/DisplayOptions.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine::platform {

class SdlDisplay {
public:
    // A window when one can be had and is wanted, else an offscreen surface; none, logged,
    // when SDL cannot draw at all.
    static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SDL_Renderer* renderer() const { return m_renderer; }
    SDL_Window* window() const { return m_window; }
    bool headless() const { return m_headless; }
    const std::string& rendererName() const { return m_rendererName; }
    // Shows the frame drawn since the last one.
    void present() const;
    // Drawable pixels, which may differ from the window's size on high-density screens.
    int width() const;
    int height() const;
    // Asks for a new window size, as a person dragging its corner would; the drawable size
    // follows (true) or the platform kept another one (false).
    bool resize(int width, int height);

    // Textures made on a renderer die with it; this tells the surviving owners whether the
    // renderer that made theirs still lives (0 is never live).
    static std::uint64_t liveGeneration() { return s_liveGeneration; }

private:
    SdlDisplay() = default;
    bool create(const DisplayOptions& options, const char* renderDriver, bool headless);
    void destroyWindow();

    static inline std::uint64_t s_liveGeneration = 0;
    static inline std::uint64_t s_lastGeneration = 0;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_headless = false;
    bool m_videoStarted = false;
    std::string m_rendererName;
    // Headless OpenGL has no real swap to retire the driver's queued work (Mesa's threaded
    // llvmpipe keeps every frame's scene until something waits for it), so each frame ends
    // by waiting for it; none for other renderers.
    void (*m_finish)() = nullptr;
};

} // namespace engine::platform
