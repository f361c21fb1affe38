/*
 * Decodes PNG bytes to RGBA and encodes RGBA to PNG, with a libspng context made for each call.
 * Decoding goes in stages, each able to refuse the file: limits, header, decoded size, the file's
 * length against its claimed dimensions, then the pixels and the trailing chunks. Memory for the
 * pixels is requested between the checks and the decoding. decodePng is decodePngInto with a
 * vector as the room, and errors travel as text, empty meaning success.
 */
#include "engine/render/Png.h"

#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <spng.h>

namespace engine {
namespace {

struct FreeContext {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, FreeContext>;

std::string failure(const char* step, int code) {
    return fmt::format("{}: {}", step, spng_strerror(code));
}

// The first failing libspng call's reason; empty when every step succeeded.
std::string configure(spng_ctx* context, std::span<const std::uint8_t> bytes,
                      const PngLimits& limits) {
    // libspng returns zero for success, so any other code enters the branch. The limits go in
    // before the buffer, ahead of any parsing.
    if (int code = spng_set_image_limits(context, limits.maxWidth, limits.maxHeight)) {
        return failure("image limits", code);
    }
    if (int code =
            spng_set_chunk_limits(context, limits.maxChunkBytes, limits.maxCachedChunkBytes)) {
        return failure("chunk limits", code);
    }
    if (int code = spng_set_png_buffer(context, bytes.data(), bytes.size())) {
        return failure("reading", code);
    }
    return {};
}

// The fewest bytes that can hold the image's compressed data: its rows as the file stores them
// (a filter byte each, before interlacing, which only adds to them), over deflate's best ratio.
std::size_t fewestBytesFor(const spng_ihdr& header) {
    constexpr std::size_t kDeflateBestRatio = 1032;
    std::size_t channels = 1;
    switch (header.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR:
        channels = 3;
        break;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
        channels = 2;
        break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
        channels = 4;
        break;
    // Greyscale and palette images store one sample per pixel.
    default:
        break;
    }
    // Rounded up to whole bytes: 10 pixels of 1 bit take 2. For 100x100 in 8-bit RGBA a row is 400
    // bytes, so (400 + 1) * 100 / 1032 gives 38; that last division rounds down, so the bound errs
    // towards accepting.
    const std::size_t rowBytes = (std::size_t(header.width) * channels * header.bit_depth + 7) / 8;
    return (rowBytes + 1) * std::size_t(header.height) / kDeflateBestRatio;
}

} // namespace

std::optional<PngSize> pngSize(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    const Context context(spng_ctx_new(0));
    spng_ihdr header{};
    if (!context || !configure(context.get(), bytes, limits).empty() ||
        spng_get_ihdr(context.get(), &header) != 0) {
        return std::nullopt;
    }
    return PngSize{int(header.width), int(header.height)};
}

std::string decodePngInto(std::span<const std::uint8_t> bytes, const PixelRoom& room,
                          const PngLimits& limits) {
    const Context context(spng_ctx_new(0));
    if (!context) {
        return "out of memory";
    }
    if (std::string problem = configure(context.get(), bytes, limits); !problem.empty()) {
        return problem;
    }
    spng_ihdr header{};
    if (int code = spng_get_ihdr(context.get(), &header)) {
        return failure("header", code);
    }
    std::size_t size = 0;
    if (int code = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size)) {
        return failure("image size", code);
    }
    // At four bytes a pixel, the default 64 MiB admits 4096x4096 exactly, while 8192x8192 passes
    // the default side limits and is refused here.
    if (size > limits.maxPixelBytes) {
        return fmt::format("{}x{} pixels take more than the {} MiB allowed", header.width,
                           header.height, limits.maxPixelBytes >> 20);
    }
    if (bytes.size() < fewestBytesFor(header)) {
        return fmt::format("{} bytes cannot hold {}x{} pixels", bytes.size(), header.width,
                           header.height);
    }
    // `room` must give at least `size` bytes, which is width * height * 4: libspng is told that
    // length, not what was really allocated.
    std::uint8_t* pixels = room(int(header.width), int(header.height));
    if (pixels == nullptr) {
        return fmt::format("there is no room for {}x{} pixels", header.width, header.height);
    }
    if (int code =
            spng_decode_image(context.get(), pixels, size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        return failure("pixels", code);
    }
    // The rest of the file up to its end, so that a damaged checksum or chunk after the pixels
    // refuses it too.
    if (int code = spng_decode_chunks(context.get())) {
        return failure("after the pixels", code);
    }
    return {};
}

DecodedPng decodePng(std::span<const std::uint8_t> bytes, const PngLimits& limits) {
    DecodedPng decoded;
    decoded.error = decodePngInto(
        bytes,
        [&](int width, int height) {
            // Runs once the checks have passed, so a file refused by them allocates no pixels.
            decoded.pixels.resize(std::size_t(width) * std::size_t(height));
            decoded.width = width;
            decoded.height = height;
            return reinterpret_cast<std::uint8_t*>(decoded.pixels.data());
        },
        limits);
    // A failure in the pixels or after them leaves the vector sized and perhaps partly filled; the
    // reset gives a failed result no pixels and a size of zero.
    if (!decoded.ok()) {
        decoded.pixels = {};
        decoded.width = 0;
        decoded.height = 0;
    }
    return decoded;
}

EncodedPng encodePng(int width, int height, std::span<const Rgba8> pixels) {
    EncodedPng encoded;
    // The signs are tested before the conversion to std::size_t, so a negative side cannot turn
    // into a huge one.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        encoded.error = fmt::format("{} pixels do not make {}x{}", pixels.size(), width, height);
        return encoded;
    }
    const Context context(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!context) {
        encoded.error = "out of memory";
        return encoded;
    }
    spng_ihdr header{};
    header.width = std::uint32_t(width);
    header.height = std::uint32_t(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // Each step runs if those before it returned zero, so `code` ends as the first failure.
    int code = spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    code = code != 0 ? code : spng_set_ihdr(context.get(), &header);
    code = code != 0 ? code
                     : spng_encode_image(context.get(), pixels.data(), pixels.size_bytes(),
                                         SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (code != 0) {
        encoded.error = failure("encoding", code);
        return encoded;
    }
    std::size_t length = 0;
    // libspng hands the finished buffer over to its caller, who releases it with std::free. It is
    // null on failure, with the reason in `code`.
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(
        static_cast<std::uint8_t*>(spng_get_png_buffer(context.get(), &length, &code)), &std::free);
    if (!buffer) {
        encoded.error = failure("encoding", code);
        return encoded;
    }
    encoded.bytes.assign(buffer.get(), buffer.get() + length);
    return encoded;
}

} // namespace engine
