/*
 * Finds the default resource folder and turns option texts into checked values. The parsers share
 * one convention: text that breaks a rule gives an empty optional, never a partly filled value.
 */
#include "engine/host/HostOptions.h"

#include "engine/base/NumberText.h"

namespace engine {

std::filesystem::path defaultResourceRoot(const std::filesystem::path& executable) {
    std::error_code error;
    // Resolving symbolic links lets a linked program find the resources beside the real file. On
    // an error the path is empty, and the candidates become relative to the working directory.
    const std::filesystem::path folder =
        std::filesystem::canonical(executable, error).parent_path();
    for (const auto& candidate : {folder / "resources", folder.parent_path() / "resources"}) {
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return folder / "resources";
}

std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = numberFrom<int>(text.substr(0, x));
    const std::optional<int> height = numberFrom<int>(text.substr(x + 1));
    if (!width || !height || *width < 1 || *height < 1) {
        return std::nullopt;
    }
    return std::make_pair(*width, *height);
}

bool isFrameTime(double seconds) {
    // NaN fails both comparisons and so is refused too.
    return seconds >= HostOptions::kShortestFrameTime && seconds <= HostOptions::kLongestFrameTime;
}

std::optional<double> parseFrameTime(std::string_view text) {
    const std::optional<double> seconds = numberFrom<double>(text);
    if (!seconds || !isFrameTime(*seconds)) {
        return std::nullopt;
    }
    return seconds;
}

std::optional<HostOptions::Screenshot> parseScreenshot(std::string_view text) {
    // Only the first colon divides, so "12:a:b.png" means frame 12 and the file "a:b.png".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> frame = numberFrom<std::uint64_t>(text.substr(0, colon));
    if (!frame || *frame < 1) {
        return std::nullopt;
    }
    return HostOptions::Screenshot{*frame, std::filesystem::path(text.substr(colon + 1))};
}

} // namespace engine
