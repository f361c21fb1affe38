// PNG files read and written in memory through libspng. Only PNG is read, within limits on
// what a file may ask for (its size, its chunks, the memory they take), so a damaged or hostile
// file is refused at once with the reason: Debian's libpng behind SDL_image reads on past the
// end of a truncated chunk for ever, and SDL_image takes any format it knows under any name.
#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PngLimits {
    // Four times the largest art the game ships, either way, and eight times its pixels.
    std::uint32_t maxWidth = 8192;
    std::uint32_t maxHeight = 8192;
    // Decoded pixels, four bytes each: with the two below, a bound on all a decode allocates.
    // Whatever the limits, a file too short to hold its pixels' data even at deflate's best
    // ratio is refused before they are allocated: a header alone must not cost a big image.
    std::size_t maxPixelBytes = std::size_t(64) << 20;
    // Any one chunk's data, and all that ancillary chunks (text, colour profiles) may keep.
    // The count of chunks is libspng's own limit, 1000 (0.7.3 refuses any other).
    std::size_t maxChunkBytes = std::size_t(8) << 20;
    std::size_t maxCachedChunkBytes = std::size_t(16) << 20;
};

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels; // width × height, rows from the top
    std::string error;         // empty when decoded
    bool ok() const { return error.empty(); }
};

struct PngSize {
    int width = 0;
    int height = 0;
};

// The image's size from its header alone; none when that is not a PNG's within the limits.
std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});

// 8-bit RGBA whatever the file's colour type and depth, its transparency applied.
DecodedPng decodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits = {});

// Where a width × height image's pixels go, four bytes each, rows from the top without a gap;
// null when there is no room for them.
using PixelRoom = std::function<std::uint8_t*(int width, int height)>;
// As decodePng, straight into the caller's memory, asked for once the file is known to be
// within the limits: a picture's own storage, without a copy. Empty once decoded, else why not;
// the room may then hold part of the pixels.
std::string decodePngInto(std::span<const std::uint8_t> bytes, const PixelRoom& room,
                          const PngLimits& limits = {});

struct EncodedPng {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when encoded
    bool ok() const { return error.empty(); }
};

// `pixels`: width × height, rows from the top; written as 8-bit RGBA.
EncodedPng encodePng(int width, int height, std::span<const Rgba8> pixels);

} // namespace engine
