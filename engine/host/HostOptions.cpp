#include "engine/host/HostOptions.h"

#include <cstdlib>

namespace engine {

std::filesystem::path defaultResourceRoot(const std::filesystem::path& executable) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::canonical(executable, error).parent_path();
    for (const auto& candidate : {folder / "resources", folder.parent_path() / "resources"}) {
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return folder / "resources";
}

std::filesystem::path defaultDataDir() {
    if (const char* dir = std::getenv("ORVENDALE_DATA_DIR"); dir && *dir) {
        return dir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "orvendale";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "orvendale";
    }
    return std::filesystem::temp_directory_path() / "orvendale";
}

} // namespace engine
