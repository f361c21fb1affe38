#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Png.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <SDL.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Textures whose pixels have not been on a renderer yet. Scene loads may make them on a worker
// thread; the renderer takes them on the main thread.
std::mutex s_waitingMutex;
std::vector<const Texture*> s_waiting;
// Chosen on the frame thread, read by scene loads on workers.
std::atomic<Texture::ArtTier> s_artTier{Texture::ArtTier::Full};
// Uploads happen on the frame thread only.
double s_uploadSeconds = 0;

void stopWaiting(const Texture* texture) {
    const std::lock_guard lock(s_waitingMutex);
    std::erase(s_waiting, texture);
}

// An RGBA surface from the bytes of a PNG file; null, with the reason in `error`, when they are
// not a readable one.
SDL_Surface* decode(std::span<const std::uint8_t> bytes, std::string& error) {
    const DecodedPng decoded = decodePng(bytes);
    if (!decoded.ok()) {
        error = decoded.error;
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, decoded.width, decoded.height, 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    const std::size_t rowBytes = std::size_t(decoded.width) * sizeof(Rgba8);
    for (int y = 0; y < decoded.height; ++y) {
        std::memcpy(static_cast<Uint8*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
                    &decoded.pixels[std::size_t(y) * std::size_t(decoded.width)], rowBytes);
    }
    return rgba;
}

} // namespace

std::shared_ptr<Texture> Texture::loadAsset(Resources& resources, std::string_view path) {
    ResourceRead<std::vector<std::uint8_t>> full = resources.loadBytes(path);
    if (!full) {
        Log::error("Texture '{}': {}", path, full.error());
        return nullptr;
    }
    const std::optional<PngSize> size = pngSize(*full);
    if (!size) {
        Log::error("Texture '{}': not a readable PNG ({})", path, decodePng(*full).error);
        return nullptr;
    }
    const ArtTier tier = s_artTier.load();
    std::vector<std::uint8_t> bytes = std::move(*full);
    if (tier != ArtTier::Full) {
        ResourceRead<std::vector<std::uint8_t>> smaller = tierBytes(resources, path, tier);
        if (!smaller) {
            Log::error("Texture '{}': {}", path, smaller.error());
            return nullptr;
        }
        bytes = std::move(*smaller);
    }
    std::string error;
    SDL_Surface* decoded = decode(bytes, error);
    if (decoded == nullptr) {
        Log::error("Texture '{}': not a readable PNG ({})", path, error);
        return nullptr;
    }
    return std::shared_ptr<Texture>(
        new Texture(decoded, size->width, size->height,
                    {std::string(path), std::move(bytes), &resources, tier}));
}

ResourceRead<std::vector<std::uint8_t>> Texture::tierBytes(const Resources& resources,
                                                           std::string_view path, ArtTier tier) {
    if (tier == ArtTier::TwoThirds) {
        ResourceRead<std::vector<std::uint8_t>> smaller =
            resources.loadBytes(std::string(path) + "@720");
        // A picture without a smaller copy is drawn at its full size; one whose copy cannot
        // be read is as damaged as one that cannot be read itself.
        if (smaller || !smaller.missing()) {
            return smaller;
        }
    }
    return resources.loadBytes(path);
}

void Texture::fitArtTo(int screenWidth, int screenHeight) {
    s_artTier = std::min(screenWidth, screenHeight) <= 720 ? ArtTier::TwoThirds : ArtTier::Full;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const Color> pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Log::error("Texture from pixels: {} colours do not make {}x{} pixels", pixels.size(), width,
                   height);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::error("Texture from pixels: {}", SDL_GetError());
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgba8 c = toRgba8(pixels[static_cast<std::size_t>(y * width + x)]);
            Uint8* p = row + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return std::shared_ptr<Texture>(new Texture(surface));
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        Log::error("Texture from a surface: there is no surface");
        return nullptr;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != surface) {
        SDL_FreeSurface(surface);
    }
    if (rgba == nullptr) {
        Log::error("Texture from a surface: {}", SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba));
}

std::shared_ptr<Texture> Texture::streaming(int width, int height) {
    SDL_Surface* surface =
        width > 0 && height > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
            : nullptr;
    if (surface == nullptr) {
        Log::error("Streaming texture of {}x{}: {}", width, height,
                   width > 0 && height > 0 ? SDL_GetError() : "no pixels");
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    return std::shared_ptr<Texture>(new Texture(surface));
}

void Texture::replacePixels(const std::uint8_t* rgba, int pitch) {
    const bool onRenderer = m_uploaded != nullptr && m_rowsUploaded == m_texelHeight &&
                            m_uploadedGeneration == platform::SdlDisplay::liveGeneration();
    if (onRenderer && SDL_UpdateTexture(m_uploaded, nullptr, rgba, pitch) == 0) {
        return;
    }
    for (int y = 0; y < m_texelHeight; ++y) {
        std::memcpy(static_cast<Uint8*>(m_pixels->pixels) + std::ptrdiff_t(y) * m_pixels->pitch,
                    rgba + std::ptrdiff_t(y) * pitch, std::size_t(m_texelWidth) * 4);
    }
    m_rowsUploaded = 0;
}

Texture::Texture(SDL_Surface* rgba) : Texture(rgba, rgba->w, rgba->h, {}) {}

Texture::Texture(SDL_Surface* rgba, int width, int height, FileSource source)
    : m_pixels(rgba), m_encoded(std::move(source.encoded)), m_resources(source.resources),
      m_tier(source.tier), m_width(width), m_height(height), m_texelWidth(rgba->w),
      m_texelHeight(rgba->h),
      m_coverage(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch,
                 {float(rgba->w) / float(width), float(rgba->h) / float(height)}) {
    setResourcePath(std::move(source.path));
    const std::lock_guard lock(s_waitingMutex);
    s_waiting.push_back(this);
}

void Texture::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Texture::~Texture() {
    stopWaiting(this);
    // A renderer that has gone took its textures with it.
    if (m_uploaded != nullptr && m_uploadedGeneration == platform::SdlDisplay::liveGeneration()) {
        SDL_DestroyTexture(m_uploaded);
    }
}

SDL_Texture* Texture::onRenderer(SDL_Renderer* renderer) const {
    return uploadRows(renderer, std::numeric_limits<int>::max()) == Upload::Done ? m_uploaded
                                                                                 : nullptr;
}

Texture::Upload Texture::uploadRows(SDL_Renderer* renderer, int rows) const {
    const bool onDisplay =
        m_uploaded != nullptr && m_uploadedGeneration == platform::SdlDisplay::liveGeneration();
    // An image file follows the art tier that the screen's size calls for.
    const bool live = onDisplay && (m_resources == nullptr || m_tier == s_artTier.load());
    if (live && m_rowsUploaded == m_texelHeight) {
        return Upload::Done;
    }
    if (m_uploadFailed) {
        return Upload::Failed;
    }
    if (onDisplay && !live) {
        SDL_DestroyTexture(m_uploaded);
        m_uploaded = nullptr;
    }
    const auto began = std::chrono::steady_clock::now();
    const Upload upload = uploadBand(renderer, rows, live);
    s_uploadSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return upload;
}

Texture::Upload Texture::uploadBand(SDL_Renderer* renderer, int rows, bool live) const {
    const auto failed = [this] {
        m_uploadFailed = true;
        Log::error("Texture '{}' could not be uploaded: {}", resourcePath(), SDL_GetError());
        return Upload::Failed;
    };
    if (!live && !startUpload(renderer)) {
        return failed();
    }
    // In the pixels' own byte order, which the renderer takes as it is.
    const int count = std::min(rows, m_texelHeight - m_rowsUploaded);
    const SDL_Rect band{0, m_rowsUploaded, m_texelWidth, count};
    const auto* first = static_cast<const Uint8*>(m_pixels->pixels) +
                        std::ptrdiff_t(m_rowsUploaded) * m_pixels->pitch;
    if (SDL_UpdateTexture(m_uploaded, &band, first, m_pixels->pitch) != 0) {
        SDL_DestroyTexture(m_uploaded);
        m_uploaded = nullptr;
        return failed();
    }
    m_rowsUploaded += count;
    if (m_rowsUploaded < m_texelHeight) {
        return Upload::Partly;
    }
    if (!m_encoded.empty()) {
        m_pixels.reset();
    }
    stopWaiting(this);
    return Upload::Done;
}

bool Texture::startUpload(SDL_Renderer* renderer) const {
    if (m_resources != nullptr && m_tier != s_artTier.load()) {
        m_tier = s_artTier.load();
        ResourceRead<std::vector<std::uint8_t>> bytes =
            tierBytes(*m_resources, resourcePath(), m_tier);
        if (bytes) {
            m_encoded = std::move(*bytes);
            m_pixels.reset();
        } else {
            // The picture it has stays on screen, at the size it was made for.
            Log::error("Texture '{}': {}", resourcePath(), bytes.error());
        }
    }
    if (!m_pixels) {
        std::string error;
        m_pixels.reset(decode(m_encoded, error));
        if (!m_pixels) {
            Log::error("Texture '{}' could not be decoded again: {}", resourcePath(), error);
        }
    }
    if (m_pixels) {
        m_texelWidth = m_pixels->w;
        m_texelHeight = m_pixels->h;
    }
    m_uploaded = m_pixels ? SDL_CreateTexture(renderer, m_pixels->format->format,
                                              SDL_TEXTUREACCESS_STATIC, m_texelWidth, m_texelHeight)
                          : nullptr;
    m_uploadedGeneration = platform::SdlDisplay::liveGeneration();
    m_rowsUploaded = 0;
    if (m_uploaded == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(m_uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_uploaded, SDL_ScaleModeLinear);
    return true;
}

double Texture::takeUploadSeconds() {
    return std::exchange(s_uploadSeconds, 0.0);
}

bool Texture::uploadWaiting(SDL_Renderer* renderer, std::size_t bytes) {
    const Texture* next = nullptr;
    {
        const std::lock_guard lock(s_waitingMutex);
        if (s_waiting.empty()) {
            return false;
        }
        next = s_waiting.front();
    }
    const int rows = std::max(1, int(bytes / (std::size_t(next->m_texelWidth) * 4)));
    if (next->uploadRows(renderer, rows) == Upload::Failed) {
        stopWaiting(next);
    }
    return true;
}

} // namespace engine
