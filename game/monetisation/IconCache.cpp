/*
 * Keeps downloaded icons as PNG files and converts between their bytes and a Picture. read loads a
 * file's bytes, passes them to decode and deletes a file that fails there, so the next lookup
 * finds none. write goes the other way, encoding to a ".part" file that takes the real name only
 * once it is complete. fileFor gives the path both work on.
 */
#include "game/monetisation/IconCache.h"

#include "engine/base/Service.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Png.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace game::IconCache {
namespace {

using engine::Log;
using engine::platform::Picture;

// A file that cannot be opened gives none, while an empty one gives an empty vector, which read
// still passes to decode.
std::optional<std::vector<std::uint8_t>> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closed before the check, because buffered bytes may reach the disk only here and a failure
    // then shows in the stream's state.
    out.close();
    return bool(out);
}

} // namespace

std::optional<std::filesystem::path> fileFor(std::string_view package) {
    const auto* folder = engine::Service<engine::platform::DataFolder>::find();
    if (folder == nullptr) {
        return std::nullopt;
    }
    return folder->fileNamed(std::string(package) + ".png");
}

std::optional<Picture> decode(std::span<const std::uint8_t> bytes, std::string& error) {
    engine::DecodedPng png = engine::decodePng(bytes);
    if (!png.ok()) {
        error = std::move(png.error);
        return std::nullopt;
    }
    // Four bytes a pixel: a 2 by 2 picture takes 16. The plain copy relies on Rgba8 being exactly
    // four bytes, which write asserts.
    Picture picture{png.width, png.height, std::vector<std::uint8_t>(png.pixels.size() * 4)};
    std::memcpy(picture.rgba.data(), png.pixels.data(), picture.rgba.size());
    return picture;
}

std::optional<Picture> read(const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = bytesOf(file);
    if (!bytes) {
        return std::nullopt;
    }
    std::string error;
    std::optional<Picture> picture = decode(*bytes, error);
    if (!picture) {
        Log::warning("Icon cache: '{}' is no longer a picture ({}); removed, to be fetched again",
                     file.string(), error);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    return picture;
}

bool write(const std::filesystem::path& file, const Picture& picture) {
    static_assert(sizeof(engine::Rgba8) == 4);
    std::vector<engine::Rgba8> pixels(picture.rgba.size() / 4);
    std::memcpy(pixels.data(), picture.rgba.data(), pixels.size() * 4);
    const engine::EncodedPng png = engine::encodePng(picture.width, picture.height, pixels);
    std::filesystem::path part = file;
    part += ".part";
    std::error_code error;
    if (png.ok() && writeBytes(part, png.bytes)) {
        // Renaming replaces an older icon of the same name in one step.
        std::filesystem::rename(part, file, error);
        if (!error) {
            return true;
        }
    }
    // Logged before the clean-up below, which reuses `error` and would overwrite the reason.
    Log::error("Icon cache: could not write '{}' ({})", file.string(),
               png.ok() ? (error ? error.message() : "the file could not be written") : png.error);
    std::filesystem::remove(part, error);
    return false;
}

} // namespace game::IconCache
