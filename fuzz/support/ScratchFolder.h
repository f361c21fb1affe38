// A folder of the run's own under the system's temporary folder, for the targets whose loader
// reads files (a resource, a preferences store): each input is written into it before it is
// loaded. Made empty on first use and removed when the run ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace fuzzing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // Writes `bytes` at `relative`, making its folders.
    void write(std::string_view relative, std::span<const std::uint8_t> bytes) const;
    // Copies a file of the tests' fixtures (tests/fixtures) to `relative`.
    void copyFixture(std::string_view fixture, std::string_view relative) const;
    // Removes everything in it.
    void clear() const;

private:
    std::filesystem::path m_path;
};

// The run's one scratch folder.
const ScratchFolder& scratchFolder();

} // namespace fuzzing
