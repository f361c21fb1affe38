/*
 * Turns PNG or JPEG bytes into 8-bit RGBA pixels, choosing the decoder by the bytes' opening
 * signature. Both decoders read the header first and refuse an oversized picture before allocating
 * its pixels. A failure comes back as no picture and a reason, a success as the picture and an
 * empty reason.
 */
#include "engine/platform/desktop/PictureDecoding.h"

#include <fmt/format.h>
#include <memory>
#include <spng.h>
#include <turbojpeg.h>

namespace engine::platform {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8\xff";

std::string tooLarge(unsigned width, unsigned height, int maxSide) {
    return fmt::format("the picture is {}x{}, beyond the {} pixels allowed", width, height,
                       maxSide);
}

DecodedPicture decodePng(std::string_view bytes, int maxSide) {
    // The context reads from the caller's bytes without copying them, and is freed on every return
    // path.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    int fault = spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    if (fault == 0) {
        fault = spng_get_ihdr(context.get(), &header);
    }
    if (fault != 0) {
        return {std::nullopt, fmt::format("not a PNG picture: {}", spng_strerror(fault))};
    }
    // The limit holds for each side, not the area: with 2048, a picture of 2048x2048 passes and
    // one of 2049x1 does not.
    if (header.width > unsigned(maxSide) || header.height > unsigned(maxSide)) {
        return {std::nullopt, tooLarge(header.width, header.height, maxSide)};
    }
    std::size_t size = 0;
    fault = spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size);
    Picture picture{int(header.width), int(header.height), {}};
    if (fault == 0) {
        picture.rgba.resize(size);
        // The flag applies transparency stored in a tRNS chunk; without it such pixels would come
        // out opaque.
        fault = spng_decode_image(context.get(), picture.rgba.data(), size, SPNG_FMT_RGBA8,
                                  SPNG_DECODE_TRNS);
    }
    if (fault != 0) {
        return {std::nullopt, fmt::format("a damaged PNG picture: {}", spng_strerror(fault))};
    }
    return {std::move(picture), {}};
}

DecodedPicture decodeJpeg(std::string_view bytes, int maxSide) {
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colours = 0;
    // The decoder is tested first, because the header cannot be read without one.
    if (decoder == nullptr || tjDecompressHeader3(decoder.get(), data, bytes.size(), &width,
                                                  &height, &subsampling, &colours) != 0) {
        return {std::nullopt, fmt::format("not a JPEG picture: {}", tjGetErrorStr2(decoder.get()))};
    }
    if (width > maxSide || height > maxSide) {
        return {std::nullopt, tooLarge(unsigned(width), unsigned(height), maxSide)};
    }
    // Converting the width first makes the whole product size_t: 30000 x 30000 x 4 is 3.6 billion,
    // too much for an int.
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    // The 0 after the width is the row pitch, meaning rows packed without padding, as the buffer's
    // size assumes. JPEG has no transparency, so every alpha comes out as 255.
    if (tjDecompress2(decoder.get(), data, bytes.size(), picture.rgba.data(), width, 0, height,
                      TJPF_RGBA, 0) != 0) {
        return {std::nullopt,
                fmt::format("a damaged JPEG picture: {}", tjGetErrorStr2(decoder.get()))};
    }
    return {std::move(picture), {}};
}

} // namespace

DecodedPicture decodePicture(std::string_view bytes, int maxSide) {
    // Input shorter than a signature does not match it, so empty bytes reach the refusal at the
    // end.
    if (bytes.starts_with(kPngSignature)) {
        return decodePng(bytes, maxSide);
    }
    if (bytes.starts_with(kJpegStart)) {
        return decodeJpeg(bytes, maxSide);
    }
    return {std::nullopt, "neither a PNG nor a JPEG picture"};
}

} // namespace engine::platform
