/*
 * Draws the enabled cameras, lowest depth first, and then the overlay, through SDL. For each
 * camera, gather() fills the shared m_list from the drawables and submitted triangles, and issue()
 * turns the resulting batches into SDL calls. Because m_list is reused, its contents have to be
 * issued before the next begin(). render() adds presenting, waiting texture uploads and timings,
 * while capture() runs the same drawing and reads it back. The drawing helpers use m_display
 * unchecked; render() and capture() return early without one.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <SDL.h>
#include <span>

namespace engine {
namespace {

std::uint64_t currentFrame() {
    return service<Time>().frameCount();
}

// The SDL viewport (from the upper-left corner) of a camera's pixel rectangle.
SDL_Rect sdlViewport(const Rect& pixels, int screenHeight) {
    // `pixels` measures y from the bottom and SDL from the top: on a screen 600 high, y 100 with
    // height 200 starts at 600 - 300 = 300.
    return {int(pixels.x), screenHeight - int(pixels.y + pixels.height), int(pixels.width),
            int(pixels.height)};
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

bool Renderer::open(const DisplayOptions& options) {
    // The old display goes before the new one is made, so a failed open leaves none;
    // refreshScreenSize() then keeps the previous size.
    close();
    m_display = platform::SdlDisplay::open(options);
    refreshScreenSize();
    return m_display != nullptr;
}

void Renderer::close() {
    m_display.reset();
}

void Renderer::setScreenSize(int width, int height) {
    // At least 1, as render() divides by the product of the two.
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

void Renderer::expect(const DisplayOptions& options) {
    setScreenSize(options.width, options.height);
    Texture::fitArtTo(m_screenWidth, m_screenHeight);
}

void Renderer::refreshScreenSize() {
    if (m_display) {
        setScreenSize(m_display->width(), m_display->height());
        Texture::fitArtTo(m_screenWidth, m_screenHeight);
    }
}

bool Renderer::resize(int width, int height) {
    if (!m_display) {
        Log::error("Cannot resize to {} x {}: the renderer has no display", width, height);
        return false;
    }
    const bool taken = m_display->resize(width, height);
    refreshScreenSize();
    if (!taken) {
        Log::error("The display kept {} x {} instead of {} x {}", m_screenWidth, m_screenHeight,
                   width, height);
    }
    return taken;
}

void Renderer::render() {
    if (!m_display) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    // Discards upload time gathered before this frame, so the next reading covers drawAll() alone.
    Texture::takeUploadSeconds();
    drawAll();
    const double drawUploads = Texture::takeUploadSeconds();
    const auto submitted = Clock::now();
    m_display->present();
    const auto presented = Clock::now();
    // Waiting textures go up after the frame is presented, so this time is outside both the submit
    // and the present figures.
    Texture::uploadWaiting(m_display->renderer(), kUploadBytesPerFrame);
    // Uploads during drawing are taken out: 5 ms with 2 ms of uploads counts as 3 ms. The floor
    // keeps the difference from going below zero.
    m_lastSubmitSeconds =
        std::max(0.0, std::chrono::duration<double>(submitted - began).count() - drawUploads);
    m_lastPresentSeconds = std::chrono::duration<double>(presented - submitted).count();
    m_lastUploadSeconds = drawUploads + Texture::takeUploadSeconds();
    // 1.0 means as many pixels written as the screen has. Camera clears count; the black clear
    // that opens drawAll() does not.
    m_lastOverdraw = m_pixelsWritten / (double(m_screenWidth) * double(m_screenHeight));
}

std::optional<Image> Renderer::capture() {
    if (!m_display) {
        Log::error("Nothing to capture: the renderer has no display");
        return std::nullopt;
    }
    // Draws anew, since SDL does not promise the back buffer's contents after a present. Handlers
    // called through m_preCull therefore run again.
    drawAll();
    SDL_Renderer* sdl = m_display->renderer();
    SDL_RenderSetViewport(sdl, nullptr);
    const int width = m_display->width();
    const int height = m_display->height();
    std::vector<Rgba8> pixels(std::size_t(width) * std::size_t(height));
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) {
        Log::error("The drawn frame could not be read back: {}", SDL_GetError());
        return std::nullopt;
    }
    return Image(width, height, std::move(pixels));
}

bool Renderer::screenshot(const std::filesystem::path& file) {
    const std::optional<Image> image = capture();
    return image && image->savePng(file);
}

void Renderer::submit(const Triangles& triangles) {
    m_triangles.submit(triangles, currentFrame(), m_nextSerial++);
}

void Renderer::submitOverlay(const Triangles& triangles) {
    m_overlay.submit(triangles, currentFrame(), m_nextSerial++);
}

void Renderer::gather(const Camera& camera, DrawList& list) {
    const Rect pixels = camera.pixelRect();
    list.begin({camera.worldToViewportPixels(), pixels.width, pixels.height});
    for (Drawable* drawable : m_drawables) {
        Quad quad;
        if (camera.shows(drawable->gameObject().layer()) && drawable->quad(quad)) {
            list.addQuad(quad, drawable->transform().localToWorldMatrix(), drawable->sortingLayer,
                         drawable->sortingOrder, drawable->serial());
        }
    }
    m_triangles.addTo(list, currentFrame(), [&](int layer) { return camera.shows(layer); });
    list.finish();
}

void Renderer::drawAll() {
    SDL_Renderer* sdl = m_display->renderer();
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    m_pixelsWritten = 0;
    // Handlers may disable cameras as the walk goes, so it works on handles. The list is kept
    // from frame to frame and sorted in place, stably, by insertion: std::stable_sort would
    // take a buffer from the heap every frame, and there are only a few cameras.
    m_ordered.assign(m_cameras.begin(), m_cameras.end());
    // The strict comparison leaves equal depths in list order: depths 2, 1, 1 become 1, 1, 2
    // without swapping the two 1s.
    for (std::size_t i = 1; i < m_ordered.size(); ++i) {
        const Ref<Camera> camera = m_ordered[i];
        std::size_t at = i;
        for (; at > 0 && camera->depth < m_ordered[at - 1]->depth; --at) {
            m_ordered[at] = m_ordered[at - 1];
        }
        m_ordered[at] = camera;
    }
    for (const Ref<Camera>& camera : m_ordered) {
        // Tested again at its turn, because an earlier camera's handler may have disabled this
        // one.
        if (camera && camera->isActiveAndEnabled()) {
            drawCamera(*camera);
        }
    }
    drawOverlay();
}

void Renderer::drawOverlay() {
    SDL_RenderSetViewport(m_display->renderer(), nullptr);
    DrawList::View view{Mat4(1.0f), float(m_screenWidth), float(m_screenHeight)};
    // The overlay's y runs up from the bottom edge and the viewport's runs down, so y becomes
    // height - y: on a screen 600 high, 0 maps to 600 and 600 to 0. The matrix is indexed by
    // column first, so [3][1] is the shift in y.
    view.worldToPixels[1][1] = -1;
    view.worldToPixels[3][1] = float(m_screenHeight);
    m_list.begin(view);
    m_overlay.addTo(m_list, currentFrame(), [](int) { return true; });
    m_list.finish();
    m_pixelsWritten += m_list.pixelsWritten();
    issue(m_list);
}

void Renderer::clearScreen(Color color) {
    if (!m_display) {
        return;
    }
    SDL_Renderer* sdl = m_display->renderer();
    SDL_RenderSetViewport(sdl, nullptr);
    const Rgba8 c = toRgba8(color);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    // Without blending the colour replaces what is there, alpha included. Blending is switched
    // back on for later drawing.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::drawCamera(Camera& camera) {
    // Handlers run before the rectangle is read, so changes they make to the camera count in this
    // frame.
    m_preCull(camera);
    const Rect pixels = camera.pixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    SDL_Renderer* sdl = m_display->renderer();
    const SDL_Rect viewport = sdlViewport(pixels, m_screenHeight);
    SDL_RenderSetViewport(sdl, &viewport);
    gather(camera, m_list);
    // Clearing waits for gather(), whose result tells if an opaque draw makes it needless. It
    // fills a rectangle because SDL_RenderClear ignores the viewport and would wipe other cameras'
    // pictures.
    if (camera.clearFlags == CameraClearFlags::SolidColor && !m_list.coversViewport()) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        const Rgba8 c = toRgba8(camera.backgroundColor);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        const SDL_Rect whole{0, 0, viewport.w, viewport.h};
        SDL_RenderFillRect(sdl, &whole);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        m_pixelsWritten += double(whole.w) * double(whole.h);
    }
    m_pixelsWritten += m_list.pixelsWritten();
    issue(m_list);
}

namespace {

// An opaque texture whose vertices are all opaque covers what lies below it entirely.
bool drawsOpaque(const DrawList& list, const DrawList::Batch& batch) {
    if (batch.texture == nullptr || !batch.texture->opaque()) {
        return false;
    }
    const auto indices = std::span(list.indices()).subspan(batch.firstIndex, batch.indexCount);
    // One translucent vertex is enough to need blending, since its alpha spreads across its
    // triangles.
    for (const int index : indices) {
        if (list.vertices()[std::size_t(index)].color.a != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

void Renderer::issue(const DrawList& list) {
    SDL_Renderer* sdl = m_display->renderer();
    const std::vector<DrawVertex>& vertices = list.vertices();
    if (vertices.empty()) {
        return;
    }
    // SDL reads the engine's vertices in place, by their strides; only the colour's type differs.
    static_assert(sizeof(Rgba8) == sizeof(SDL_Color) && alignof(Rgba8) == alignof(SDL_Color));
    constexpr int kStride = sizeof(DrawVertex);
    const float* xy = &vertices.front().position.x;
    const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices.front().color);
    const float* uv = &vertices.front().uv.x;
    for (const DrawList::Batch& batch : list.batches()) {
        SDL_Texture* texture = batch.texture ? batch.texture->onRenderer(sdl) : nullptr;
        // A batch without a texture draws plain colour; one whose texture has no SDL counterpart
        // is skipped, so that it is not painted untextured.
        if (batch.texture != nullptr && texture == nullptr) {
            continue;
        }
        if (texture != nullptr) {
            // Set for each batch, as the mode stays on the texture and one texture may serve both
            // opaque and translucent batches.
            SDL_SetTextureBlendMode(texture, drawsOpaque(list, batch) ? SDL_BLENDMODE_NONE
                                                                      : SDL_BLENDMODE_BLEND);
        }
        // Indices count from the start of the whole vertex array, so each batch passes all
        // vertices and its own slice of the indices.
        SDL_RenderGeometryRaw(sdl, texture, xy, kStride, colors, kStride, uv, kStride,
                              int(vertices.size()), list.indices().data() + batch.firstIndex,
                              int(batch.indexCount), sizeof(int));
    }
}

void Renderer::addCamera(Camera& camera) {
    m_cameras.push_back(&camera);
}

void Renderer::removeCamera(Camera& camera) {
    std::erase(m_cameras, &camera);
}

void Renderer::addDrawable(Drawable& drawable) {
    // Zero stands for no serial yet. A drawable enabled again keeps its first one, and so its
    // place among ties.
    if (drawable.m_serial == 0) {
        drawable.m_serial = m_nextSerial++;
    }
    drawable.m_slot = static_cast<std::int32_t>(m_drawables.size());
    m_drawables.push_back(&drawable);
}

void Renderer::removeDrawable(Drawable& drawable) {
    if (drawable.m_slot < 0) {
        return;
    }
    Drawable* last = m_drawables.back();
    // The last drawable fills the gap, which avoids shifting the rest: removing A from A, B, C
    // leaves C, B. The list may change order because serials settle ties. When the drawable is
    // itself the last, these writes go to its own slot, so the -1 must come after them.
    m_drawables[std::size_t(drawable.m_slot)] = last;
    last->m_slot = drawable.m_slot;
    m_drawables.pop_back();
    drawable.m_slot = -1;
}

} // namespace engine
