// How the app was asked to run, from its command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct HostOptions {
    bool headless = true;
    // Exit after this many frames; a headless run without it stops after kDefaultFrames.
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;
    // Scene name or index to start in; the first scene of the list when empty.
    std::string scene;
    std::filesystem::path resourceRoot;
    std::filesystem::path dataDir;
    double fixedFrameTime = 1.0 / 60.0;

    static constexpr std::uint64_t kDefaultFrames = 600;
};

// The built-in resources next to the executable ("resources" beside it when installed, one
// folder up in a build tree).
std::filesystem::path defaultResourceRoot(const std::filesystem::path& executable);
// ORVENDALE_DATA_DIR, else $XDG_DATA_HOME/orvendale, else ~/.local/share/orvendale.
std::filesystem::path defaultDataDir();

} // namespace engine
