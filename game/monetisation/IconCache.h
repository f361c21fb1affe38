// The icons of the maker's apps that are not built in, kept in the data folder as
// "<package id>.png" once downloaded, so that later launches ask for none of them again.
// The files live on the device and come back from it, so a file that no longer decodes is
// removed (the icon is then fetched again), and a file is written to a temporary name beside it
// and renamed, so that a crash never leaves half a picture under the real name.
//
// Reading and writing may run on a worker thread: they touch only their file.
#pragma once

#include "engine/platform/WebRequest.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game::IconCache {

// The icon file of a package in the data folder; none when the run keeps nothing.
std::optional<std::filesystem::path> fileFor(std::string_view package);

// The picture the bytes of an icon file hold; none, with `error` said, when they hold none.
std::optional<engine::platform::Picture> decode(std::span<const std::uint8_t> bytes,
                                                std::string& error);

// The picture of the file; none when there is no file, or when it does not decode, in which
// case it is removed (logged).
std::optional<engine::platform::Picture> read(const std::filesystem::path& file);

// The picture as a PNG at `file`, through a temporary file; false, logged, when it cannot be
// written, in which case nothing is left under either name.
bool write(const std::filesystem::path& file, const engine::platform::Picture& picture);

} // namespace game::IconCache
