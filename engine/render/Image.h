// Pixels read back from what the renderer drew: 8-bit RGBA, rows from the top, as image
// files store them. Screenshots are written from these.
#pragma once

#include "engine/math/Math.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

class Image {
public:
    Image(int width, int height, std::vector<Rgba8> pixels);
    // A PNG file; none, logged, when it cannot be read.
    static std::optional<Image> loadPng(const std::filesystem::path& file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // From the upper-left corner; transparent black outside the image.
    Rgba8 pixel(int x, int y) const;
    // Logged either way.
    bool savePng(const std::filesystem::path& file) const;

private:
    int m_width;
    int m_height;
    std::vector<Rgba8> m_pixels;
};

} // namespace engine
