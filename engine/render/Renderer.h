// The renderer service: draws every live camera's view at the end of each frame, cameras in
// order of depth, each one's sprites, world text and submitted triangles in drawing order.
// Without a display (tests, before the host opens one) it draws nothing and keeps a screen
// size of its own.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/platform/DisplayOptions.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Triangles.h"
#include "engine/render/TriangleStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
namespace platform {
class SdlDisplay;
}

class Camera;
class Drawable;
class Texture;

class Renderer {
public:
    // How much of the textures not yet on the display goes up after each frame: about a
    // millisecond's work for the software rasteriser.
    static constexpr std::size_t kUploadBytesPerFrame = 1 << 20;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False, logged, when nothing can be drawn; the renderer then stays closed.
    bool open(const DisplayOptions& options);
    void close();
    bool isOpen() const { return m_display != nullptr; }
    const platform::SdlDisplay* display() const { return m_display.get(); }

    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    // For runs without a display; an open display's size wins at its next refresh.
    void setScreenSize(int width, int height);
    // Before `open`: takes the size `options` ask for, so that pictures decoded while the display
    // opens are made in the art tier it calls for. A fullscreen display's size is known only
    // once it is open; pictures made in another tier follow it at their first draw.
    void expect(const DisplayOptions& options);
    // Takes the display's current size; the host calls it before each frame.
    void refreshScreenSize();
    // Resizes the display's window and takes its new size; false, logged, when it cannot.
    bool resize(int width, int height);

    // Draws every camera and shows the result.
    void render();
    // Wall time of the last render: issuing every camera's draws, then presenting (which,
    // headless, waits for the software rasteriser to finish the picture), and putting
    // textures' pixels on the display (on first draw and the bit done after each frame; not
    // counted in the submission).
    double lastSubmitSeconds() const { return m_lastSubmitSeconds; }
    double lastPresentSeconds() const { return m_lastPresentSeconds; }
    double lastUploadSeconds() const { return m_lastUploadSeconds; }
    // Pixels the last render's draws filled (every camera's solid-colour background and every
    // draw, clipped to its viewport, as often as drawn over), over the screen's pixels.
    double lastOverdraw() const { return m_lastOverdraw; }
    // Draws the current state again and reads it back; none without a display. Handlers of
    // Camera::onPreCull run again for it.
    std::optional<Image> capture();
    // A capture written as PNG; false, logged, when it could not be made.
    bool screenshot(const std::filesystem::path& file);

    // World-space triangles drawn with this frame's sprites; invalid index lists are refused
    // with an error.
    void submit(const Triangles& triangles);
    // Screen-space triangles (pixels from the lower-left corner) drawn after every camera, by
    // sorting layer, order and submission; depth and layer are not used.
    void submitOverlay(const Triangles& triangles);

    Event<Camera&>& preCull() { return m_preCull; }
    // Fills the whole screen with a colour now; the next camera sets its own viewport again.
    void clearScreen(Color color);
    // Live cameras, in the order they went live.
    const std::vector<Camera*>& cameras() const { return m_cameras; }
    FontLibrary& fonts() { return m_fonts; }

    // One camera's draws of the current state, gathered and sorted (no display needed).
    void gather(const Camera& camera, DrawList& list);

    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addDrawable(Drawable& drawable);
    void removeDrawable(Drawable& drawable);

private:
    void drawAll();
    void drawCamera(Camera& camera);
    void issue(const DrawList& list);
    void drawOverlay();

    std::unique_ptr<platform::SdlDisplay> m_display;
    double m_lastSubmitSeconds = 0;
    double m_lastPresentSeconds = 0;
    double m_lastUploadSeconds = 0;
    double m_lastOverdraw = 0;
    double m_pixelsWritten = 0; // so far in this render
    FontLibrary m_fonts;
    int m_screenWidth = 1280;
    int m_screenHeight = 720;
    std::vector<Camera*> m_cameras;
    std::vector<Ref<Camera>> m_ordered; // drawAll's, kept for its storage
    std::vector<Drawable*> m_drawables;
    std::uint32_t m_nextSerial = 1;
    Event<Camera&> m_preCull;
    DrawList m_list;

    TriangleStore m_triangles;
    TriangleStore m_overlay;
};

} // namespace engine
