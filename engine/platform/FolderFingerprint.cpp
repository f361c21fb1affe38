/*
 * Walks a folder's whole tree and records its regular files in path order, stopping with what it
 * has if the walk fails.
 */
#include "engine/platform/FolderFingerprint.h"

#include <algorithm>

namespace engine::platform {

FolderFingerprint fingerprintOf(const std::filesystem::path& folder) {
    FolderFingerprint fingerprint;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        fingerprint.files.push_back({std::filesystem::relative(it->path(), folder, error).string(),
                                     it->file_size(error), it->last_write_time(error)});
    }
    // Directory order is unspecified and vectors compare element by element, so unsorted lists of
    // the same files could differ.
    std::sort(fingerprint.files.begin(), fingerprint.files.end(),
              [](const auto& a, const auto& b) { return a.path < b.path; });
    return fingerprint;
}

} // namespace engine::platform
