// What a folder holds, in short: each file's path under it, size and time of last change, so
// that two looks at it tell whether anything in it was written in between without reading a
// byte of it. A folder that is not there holds nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::platform {

struct FolderFingerprint {
    struct File {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed;
        friend bool operator==(const File&, const File&) = default;
    };
    // In the order of their paths.
    std::vector<File> files;
    friend bool operator==(const FolderFingerprint&, const FolderFingerprint&) = default;
};

FolderFingerprint fingerprintOf(const std::filesystem::path& folder);

} // namespace engine::platform
