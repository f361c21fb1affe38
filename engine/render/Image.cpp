#include "engine/render/Image.h"

#include "engine/log/Log.h"

#include <cstring>
#include <SDL_image.h>

namespace engine {

Image::Image(int width, int height, std::vector<Rgba8> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    m_pixels.resize(std::size_t(width) * std::size_t(height));
}

std::optional<Image> Image::loadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* rgba =
        loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::error("Image {} could not be read: {}", file.string(), IMG_GetError());
        return std::nullopt;
    }
    std::vector<Rgba8> pixels(std::size_t(rgba->w) * std::size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&pixels[std::size_t(y) * std::size_t(rgba->w)],
                    static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(rgba->w) * sizeof(Rgba8));
    }
    Image image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return image;
}

Rgba8 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

bool Image::savePng(const std::filesystem::path& file) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(m_pixels.data()), m_width, m_height,
                                           32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::error("Screenshot {} could not be written: {}", file.string(), SDL_GetError());
        return false;
    }
    Log::info("Saved screenshot {} ({}x{})", file.string(), m_width, m_height);
    return true;
}

} // namespace engine
