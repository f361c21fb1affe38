/*
 * Holds pictures as RGBA pixels in memory and copies them to the display's renderer, either
 * completely at a draw or in bands of rows between frames. Each new texture joins a waiting list,
 * and leaves it when its last row is up, when uploadWaiting finds that it failed, or when it is
 * destroyed. A texture read from a file gives up its pixels once uploaded and reads the file again
 * for a new renderer or art tier; the others keep theirs. The waiting list has a mutex because
 * textures may be made on worker threads.
 */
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
// The bytes of the textures made on the renderer of one generation.
std::size_t s_bytesOnRenderer = 0;
std::uint64_t s_bytesGeneration = 0;

// Returns a reference, so callers add and subtract through it. When the renderer's generation has
// changed the count restarts at zero, because the old textures went with their renderer.
std::size_t& bytesOfLiveRenderer() {
    if (s_bytesGeneration != platform::SdlDisplay::liveGeneration()) {
        s_bytesGeneration = platform::SdlDisplay::liveGeneration();
        s_bytesOnRenderer = 0;
    }
    return s_bytesOnRenderer;
}

// The list holds plain pointers that own nothing, so the destructor must come through here.
// Calling it for a texture that is not listed does nothing.
void stopWaiting(const Texture* texture) {
    const std::lock_guard lock(s_waitingMutex);
    std::erase(s_waiting, texture);
}

// A signature and the header chunk: all a PNG file says of its size.
constexpr std::size_t kPngHeaderBytes = 33;

// An RGBA surface from the bytes of a PNG file, decoded into it; null, with the reason in
// `error`, when they are not a readable one.
SDL_Surface* decode(std::span<const std::uint8_t> bytes, std::string& error) {
    SDL_Surface* rgba = nullptr;
    error = decodePngInto(bytes, [&](int width, int height) -> std::uint8_t* {
        rgba = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // A surface of four-byte pixels has rows without a gap.
        return rgba != nullptr && rgba->pitch == width * 4 ? static_cast<Uint8*>(rgba->pixels)
                                                           : nullptr;
    });
    if (!error.empty()) {
        // Decoding can fail after the surface was made, so it is freed here; SDL accepts null when
        // it was not.
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    return rgba;
}

} // namespace

std::shared_ptr<Texture> Texture::loadAsset(Resources& resources, std::string_view path) {
    // Read once, so that the bytes chosen below and the tier stored in the texture agree even if
    // the frame thread changes the tier meanwhile.
    const ArtTier tier = s_artTier.load();
    // The full art's size, from its header alone when a smaller tier is drawn.
    ResourceRead<std::vector<std::uint8_t>> full = tier == ArtTier::Full
                                                       ? resources.loadBytes(path)
                                                       : resources.loadBytes(path, kPngHeaderBytes);
    if (!full) {
        Log::error("Texture '{}': {}", path, full.error());
        return nullptr;
    }
    const std::optional<PngSize> size = pngSize(*full);
    if (!size) {
        Log::error("Texture '{}': not a readable PNG ({})", path, decodePng(*full).error);
        return nullptr;
    }
    ResourceRead<std::vector<std::uint8_t>> bytes =
        tier == ArtTier::Full ? std::move(full) : tierBytes(resources, path, tier);
    if (!bytes) {
        Log::error("Texture '{}': {}", path, bytes.error());
        return nullptr;
    }
    std::string error;
    SDL_Surface* decoded = decode(*bytes, error);
    if (decoded == nullptr) {
        Log::error("Texture '{}': not a readable PNG ({})", path, error);
        return nullptr;
    }
    // The size comes from the full art's header, not from the decoded copy: 300-pixel-wide art
    // with a 200-pixel copy has m_width 300 and m_texelWidth 200.
    return std::shared_ptr<Texture>(
        new Texture(decoded, size->width, size->height, {std::string(path), &resources, tier}));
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
    // Reached in the full tier, and in the smaller one when the picture has no smaller copy.
    return resources.loadBytes(path);
}

void Texture::fitArtTo(int screenWidth, int screenHeight) {
    // The shorter side decides, so 1280x720 and 720x1280 both get the smaller art and 1920x1080
    // the full. Existing textures are not touched here; uploadRows notices the change.
    s_artTier = std::min(screenWidth, screenHeight) <= 720 ? ArtTier::TwoThirds : ArtTier::Full;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const Color> pixels) {
    // The sides are widened before they are multiplied, so a large width and height cannot
    // overflow int.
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

// Takes ownership of the surface: it is either kept by the texture or freed here, so the caller
// must not use it afterwards.
std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        Log::error("Texture from a surface: there is no surface");
        return nullptr;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // A conversion makes a second surface, so the original is freed whether or not the conversion
    // worked.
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
    // Opaque black until the first replacePixels.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    return std::shared_ptr<Texture>(new Texture(surface));
}

// Writes straight to the display when the whole texture is already there. Otherwise it copies into
// m_pixels for a later upload, which needs a texture that still has its pixels. Rows are copied
// one by one because the two pitches may differ.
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
    // The next upload starts again at the top, so rows of the old and new pictures do not mix.
    m_rowsUploaded = 0;
}

Texture::Texture(SDL_Surface* rgba) : Texture(rgba, rgba->w, rgba->h, {}) {}

// The coverage is worked out now, while the pixels are certain to be in memory. Its scale is
// texels per full-art pixel, such as 200 / 300 for a two-thirds copy.
Texture::Texture(SDL_Surface* rgba, int width, int height, FileSource source)
    : m_pixels(rgba), m_resources(source.resources), m_tier(source.tier), m_width(width),
      m_height(height), m_texelWidth(rgba->w), m_texelHeight(rgba->h),
      m_coverage(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch,
                 {float(rgba->w) / float(width), float(rgba->h) / float(height)}) {
    setResourcePath(std::move(source.path));
    // Joining the list comes last: once the lock is released the frame thread may pick this
    // texture up, so it must be complete.
    const std::lock_guard lock(s_waitingMutex);
    s_waiting.push_back(this);
}

void Texture::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Texture::~Texture() {
    stopWaiting(this);
    leaveRenderer();
}

void Texture::leaveRenderer() const {
    // A renderer that has gone took its textures with it.
    if (m_uploaded != nullptr && m_uploadedGeneration == platform::SdlDisplay::liveGeneration()) {
        SDL_DestroyTexture(m_uploaded);
        bytesOfLiveRenderer() -= texelBytes();
    }
    m_uploaded = nullptr;
}

SDL_Texture* Texture::onRenderer(SDL_Renderer* renderer) const {
    // The row limit is as high as it goes, so whatever earlier bands left over goes up in one call
    // and a draw never gets a partial texture.
    return uploadRows(renderer, std::numeric_limits<int>::max()) == Upload::Done ? m_uploaded
                                                                                 : nullptr;
}

// Uploads up to `rows` more rows, first deciding whether the SDL texture can be continued. It
// cannot when there is none, when it belongs to an earlier renderer, or when a file's picture was
// made for another art tier.
Texture::Upload Texture::uploadRows(SDL_Renderer* renderer, int rows) const {
    const bool onDisplay =
        m_uploaded != nullptr && m_uploadedGeneration == platform::SdlDisplay::liveGeneration();
    // An image file follows the art tier that the screen's size calls for.
    const bool live = onDisplay && (m_resources == nullptr || m_tier == s_artTier.load());
    if (live && m_rowsUploaded == m_texelHeight) {
        return Upload::Done;
    }
    // One failure is final: nothing here clears the flag, so the error is not logged again at each
    // draw.
    if (m_uploadFailed) {
        return Upload::Failed;
    }
    if (onDisplay && !live) {
        // Destroyed now because startUpload overwrites m_uploaded, and the old texture would then
        // be lost while its renderer lives on.
        leaveRenderer();
    }
    // The measured time includes reading and decoding the file again when startUpload has to.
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
    // A live texture carries on from m_rowsUploaded; otherwise startUpload makes a new one and
    // sets that to zero.
    if (!live && !startUpload(renderer)) {
        return failed();
    }
    // In the pixels' own byte order, which the renderer takes as it is.
    const int count = std::min(rows, m_texelHeight - m_rowsUploaded);
    const SDL_Rect band{0, m_rowsUploaded, m_texelWidth, count};
    const auto* first = static_cast<const Uint8*>(m_pixels->pixels) +
                        std::ptrdiff_t(m_rowsUploaded) * m_pixels->pitch;
    if (SDL_UpdateTexture(m_uploaded, &band, first, m_pixels->pitch) != 0) {
        leaveRenderer();
        return failed();
    }
    m_rowsUploaded += count;
    if (m_rowsUploaded < m_texelHeight) {
        return Upload::Partly;
    }
    // Only a texture with a file behind it can drop its pixels, since readAgain can fetch them;
    // for the others this is the only copy.
    if (m_resources != nullptr) {
        m_pixels.reset();
    }
    stopWaiting(this);
    return Upload::Done;
}

// Replaces m_pixels with the file's picture for the current tier. On failure m_pixels is left
// alone: pixels still held are uploaded as they are, and with none startUpload returns false.
void Texture::readAgain() const {
    // Tried once for the tier: a picture that cannot be read again is not read every frame.
    m_tier = s_artTier.load();
    const ResourceRead<std::vector<std::uint8_t>> bytes =
        tierBytes(*m_resources, resourcePath(), m_tier);
    std::string error = bytes ? std::string{} : bytes.error();
    SDL_Surface* decoded = bytes ? decode(*bytes, error) : nullptr;
    if (decoded == nullptr) {
        // A picture it still has stays on screen, at the size it was made for.
        Log::error("Texture '{}' could not be read again: {}", resourcePath(), error);
        return;
    }
    m_pixels.reset(decoded);
}

bool Texture::startUpload(SDL_Renderer* renderer) const {
    // The pixels are gone if an earlier upload finished, and are of the wrong size if the tier has
    // changed since they were read.
    if (m_resources != nullptr && (!m_pixels || m_tier != s_artTier.load())) {
        readAgain();
    }
    // A picture from another tier has other dimensions, and both the SDL texture and the row count
    // depend on them.
    if (m_pixels) {
        m_texelWidth = m_pixels->w;
        m_texelHeight = m_pixels->h;
    }
    // Any pointer still in m_uploaded here belongs to a renderer that has gone, so it is
    // overwritten without being destroyed.
    m_uploaded = m_pixels ? SDL_CreateTexture(renderer, m_pixels->format->format,
                                              SDL_TEXTUREACCESS_STATIC, m_texelWidth, m_texelHeight)
                          : nullptr;
    m_uploadedGeneration = platform::SdlDisplay::liveGeneration();
    m_rowsUploaded = 0;
    if (m_uploaded == nullptr) {
        return false;
    }
    // Counted only once the texture exists; leaveRenderer takes the bytes off again.
    bytesOfLiveRenderer() += texelBytes();
    SDL_SetTextureBlendMode(m_uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_uploaded, SDL_ScaleModeLinear);
    return true;
}

// Reading resets the sum, so each call returns the time spent since the one before.
double Texture::takeUploadSeconds() {
    return std::exchange(s_uploadSeconds, 0.0);
}

std::size_t Texture::bytesOnRenderer() {
    return bytesOfLiveRenderer();
}

// Uploads one band of the longest-waiting texture, about `bytes` in size. False means that nothing
// was waiting; true says only that a texture was tried, even if its upload failed.
bool Texture::uploadWaiting(SDL_Renderer* renderer, std::size_t bytes) {
    const Texture* next = nullptr;
    {
        // The lock covers only the choice. It must be released before uploadRows, which may call
        // stopWaiting and lock the same mutex, and std::mutex cannot be locked twice by one
        // thread.
        const std::lock_guard lock(s_waitingMutex);
        if (s_waiting.empty()) {
            return false;
        }
        next = s_waiting.front();
    }
    // A budget of 1048576 bytes gives 128 rows of a texture 2048 texels wide. At least one row
    // goes up, so a row larger than the budget still makes progress.
    const int rows = std::max(1, int(bytes / (std::size_t(next->m_texelWidth) * 4)));
    if (next->uploadRows(renderer, rows) == Upload::Failed) {
        // A finished texture takes itself off the list but a failed one does not; left at the
        // front it would block those behind it.
        stopWaiting(next);
    }
    return true;
}

} // namespace engine
