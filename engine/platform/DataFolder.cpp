/*
 * Joins a caller's file name to the platform's folder, giving nothing when the name is refused or
 * the folder is empty.
 */
#include "engine/platform/DataFolder.h"

#include "engine/log/Log.h"

namespace engine::platform {

std::optional<std::filesystem::path> DataFolder::fileNamed(std::string_view name) const {
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before it.
    const bool reachesElsewhere = name.empty() || name == "." || name == ".." ||
                                  name.find_first_of(std::string_view("/\\\0", 3)) != name.npos;
    if (reachesElsewhere) {
        Log::error("Data folder: refused the file name '{}', which could reach outside it", name);
        return std::nullopt;
    }
    const std::filesystem::path folder = path();
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder / std::filesystem::path(name);
}

} // namespace engine::platform
