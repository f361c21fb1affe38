// How the app was asked to run, from its command line.
#pragma once

#include "engine/platform/DisplayOptions.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HostOptions {
    // The window, or headless the offscreen picture, drawn with the fixed frame time (also
    // whenever no display can be had).
    DisplayOptions display;
    // PNG files written after the frame of that number (the first frame is 1) is drawn.
    struct Screenshot {
        std::uint64_t frame;
        std::filesystem::path file;
    };
    std::vector<Screenshot> screenshots;
    // Frames advance on commands read from standard input (docs/automation.md).
    bool automation = false;
    // Exit after this many frames; a headless run without it stops after kDefaultFrames.
    std::optional<std::uint64_t> frames;
    std::uint64_t seed = 0;
    // Scene name or index to start in; the first scene of the list when empty. Another scene
    // is loaded right after the first one, whose persistent objects it keeps.
    std::string scene;
    std::filesystem::path resourceRoot;
    // The player's language for this run in place of the system's, as a code ("es"); empty
    // keeps the system's.
    std::string language;
    // Where stored preferences go; empty leaves it to the platform.
    std::filesystem::path dataDir;
    // Laid over the built-in services configuration (services.json); empty: none.
    std::filesystem::path servicesFile;
    // A file listing the apps installed beside this one, one package id a line, read on every
    // look-up; empty leaves it to the services configuration.
    std::filesystem::path installedPackagesFile;
    // Seconds per frame of a headless or driven run, from kShortestFrameTime to
    // kLongestFrameTime: a shorter frame would let a driven `seconds` run almost for ever, and
    // a frame never advances the game by more than the longest (Time's stall limit).
    double fixedFrameTime = 1.0 / 60.0;
    static constexpr double kShortestFrameTime = 0.001;
    static constexpr double kLongestFrameTime = 0.1;
    // A WAV file that receives the sound of the run, mixed in step with the frames.
    std::filesystem::path audioOut;

    // Prints where the frames' time went, the time to the first frame and the peak memory.
    bool frameStats = false;
    // When the process began, for the time to the first frame.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();

    static constexpr std::uint64_t kDefaultFrames = 600;
};

// The built-in resources next to the executable ("resources" beside it when installed, one
// folder up in a build tree).
std::filesystem::path defaultResourceRoot(const std::filesystem::path& executable);

// "1280x720" as a width and height of at least one pixel each; none otherwise.
std::optional<std::pair<int, int>> parseSize(std::string_view text);
// A frame time within HostOptions' bounds, written as a decimal number; none otherwise.
std::optional<double> parseFrameTime(std::string_view text);
bool isFrameTime(double seconds);
// "FRAME:FILE" with a frame of at least 1 and a file name; none otherwise.
std::optional<HostOptions::Screenshot> parseScreenshot(std::string_view text);

} // namespace engine
