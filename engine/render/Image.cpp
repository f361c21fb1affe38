/*
 * Carries pixels between PNG files and memory, leaving the format itself to decodePng and
 * encodePng. Failures are logged here with the file's name and come back as an empty optional or
 * false. The pixel count is fixed at construction, which pixel() and savePng() rely on.
 */
#include "engine/render/Image.h"

#include "engine/log/Log.h"
#include "engine/render/Png.h"

#include <fstream>
#include <iterator>

namespace engine {

Image::Image(int width, int height, std::vector<Rgba8> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    // Cuts or pads the pixels to the exact count, so that an in-range pixel() cannot index past
    // the end.
    m_pixels.resize(std::size_t(width) * std::size_t(height));
}

std::optional<Image> Image::loadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Image {} could not be opened", file.string());
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    DecodedPng decoded = decodePng(bytes);
    if (!decoded.ok()) {
        Log::error("Image {} is not a readable PNG: {}", file.string(), decoded.error);
        return std::nullopt;
    }
    return Image(decoded.width, decoded.height, std::move(decoded.pixels));
}

Rgba8 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return {};
    }
    // Row by row: in an image 4 wide, x 2 and y 1 give index 6.
    return m_pixels[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

bool Image::savePng(const std::filesystem::path& file) const {
    // Encoding comes before opening, so a failure here leaves an existing file untouched, whereas
    // opening truncates it.
    const EncodedPng encoded = encodePng(m_width, m_height, m_pixels);
    if (!encoded.ok()) {
        Log::error("Screenshot {} could not be encoded: {}", file.string(), encoded.error);
        return false;
    }
    // Closed before the check, so that a full disk's refusal of the last bytes counts too.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
              std::streamsize(encoded.bytes.size()));
    out.close();
    if (!out) {
        Log::error("Screenshot {} could not be written", file.string());
        return false;
    }
    Log::info("Saved screenshot {} ({}x{})", file.string(), m_width, m_height);
    return true;
}

} // namespace engine
