// An image to draw: decoded once into RGBA pixels (from a PNG resource or from code), uploaded
// to the renderer bit by bit before it is first drawn (or all at once when it is drawn first),
// sampled bilinearly with clamped edges.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Coverage.h"
#include "engine/resources/Asset.h"
#include "engine/resources/ResourceRead.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The renderer's backend: SDL's pictures and renderers, used through pointers only.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Resources;

class Texture final : public Asset {
public:
    // A PNG resource; none, logged, when it is missing or not an image.
    static std::shared_ptr<Texture> loadAsset(Resources& resources, std::string_view path);
    // `pixels` holds width × height colours, rows from the top; none, logged, for another count.
    static std::shared_ptr<Texture> fromPixels(int width, int height,
                                               std::span<const Color> pixels);
    // Takes the surface; none, logged, for a null one.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    // A picture that changes while it lives, such as a video's: opaque black until its first
    // replacePixels, and opaque after it (the caller's promise). None, logged, for no size.
    static std::shared_ptr<Texture> streaming(int width, int height);

    // The generated art is drawn for screens of 1080 lines and again at two thirds of its
    // size, each file NAME beside its NAME@720: what a 1280 × 720 screen shows, for 44% of the
    // texels to decode, hold and sample. Image files load the tier that the screen calls for
    // and keep the full art's size in pixels whichever they hold, so that sprites, atlases and
    // scenes measure the same. Those already made follow a change at their next draw.
    enum class ArtTier { Full, TwoThirds };
    // The two-thirds tier for a screen whose shorter side is 720 pixels or fewer, else the full.
    static void fitArtTo(int screenWidth, int screenHeight);

    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // In pixels of the full art, whichever tier is held.
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Every pixel fully opaque: drawn untinted, it needs no blending, which a software
    // rasteriser fills several times faster.
    bool opaque() const { return m_coverage.opaque(); }
    const Coverage& coverage() const { return m_coverage; }

    // Replaces every pixel with width × height RGBA ones, rows from the top, `pitch` bytes apart:
    // straight onto the renderer once the texture is on one, else kept for its first upload.
    // Frame thread only.
    void replacePixels(const std::uint8_t* rgba, int pitch);

    // The texture on `renderer`, its upload finished if need be; null, logged once, if it
    // cannot be.
    SDL_Texture* onRenderer(SDL_Renderer* renderer) const;
    // Uploads about `bytes` more of the earliest made texture that has never been on a
    // renderer; false when there is none. The renderer does some every frame, so that a
    // scene's pictures are ready before they first show, and no frame stalls on a big one.
    static bool uploadWaiting(SDL_Renderer* renderer, std::size_t bytes);
    // Wall time spent putting pixels on a renderer (decoding again included) since the last
    // call; the frame thread's, for the frame's upload figure.
    static double takeUploadSeconds();
    // The texels of every texture the current renderer holds, four bytes each: what the
    // pictures themselves take of the memory where the renderer keeps them. Frame thread.
    static std::size_t bytesOnRenderer();

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    enum class Upload { Done, Partly, Failed };

    // Where an image file came from, to be read again for a renderer made later, and the tier
    // its pixels hold.
    struct FileSource {
        std::string path;
        const Resources* resources = nullptr;
        ArtTier tier = ArtTier::Full;
    };

    explicit Texture(SDL_Surface* rgba);
    // `rgba` may be a smaller tier of a width × height picture. Everything is in place before
    // the texture joins the upload queue: a texture made on a worker may be uploaded at once.
    Texture(SDL_Surface* rgba, int width, int height, FileSource source);
    // The file of `path`'s picture in `tier`, the full art's when that tier has none.
    static ResourceRead<std::vector<std::uint8_t>> tierBytes(const Resources& resources,
                                                             std::string_view path, ArtTier tier);
    // Up to `rows` more rows of the picture on `renderer`, the texture made first if need be.
    Upload uploadRows(SDL_Renderer* renderer, int rows) const;
    // uploadRows's work, timed by it; `live`: the texture is on the current renderer already.
    Upload uploadBand(SDL_Renderer* renderer, int rows, bool live) const;
    bool startUpload(SDL_Renderer* renderer) const;
    // Lets go of the texture on the renderer, if it is on the current one.
    void leaveRenderer() const;
    // What the texels held take, on the renderer as in the pixels.
    std::size_t texelBytes() const {
        return std::size_t(m_texelWidth) * std::size_t(m_texelHeight) * 4;
    }
    // Decodes the file again, in the tier the screen calls for now; logged when it cannot.
    void readAgain() const;

    // Decoded pixels, until they are on the renderer; an image file frees them then, and is
    // read again for a renderer made later or another tier.
    mutable std::unique_ptr<SDL_Surface, FreeSurface> m_pixels;
    // Where an image file came from, and the tier it was last read in; null for pictures
    // made in code.
    const Resources* m_resources = nullptr;
    mutable ArtTier m_tier = ArtTier::Full;
    int m_width = 0;
    int m_height = 0;
    mutable int m_texelWidth = 0;
    mutable int m_texelHeight = 0;
    mutable SDL_Texture* m_uploaded = nullptr;
    mutable std::uint64_t m_uploadedGeneration = 0;
    mutable int m_rowsUploaded = 0;
    mutable bool m_uploadFailed = false;
    Coverage m_coverage;
};

} // namespace engine
