/*
 * Keeps one folder per process, created by the first scratchFolder() call and emptied by each
 * clear().
 */
#include "support/ScratchFolder.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzzing {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
    : m_path(fs::temp_directory_path() / ("orv-fuzz-" + std::to_string(getpid()))) {
    // The name ends in the process id, so runs side by side do not share a folder. An id can come
    // round again, and this drops what an earlier process left under it.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The overload taking an error code does not throw for a failed removal; an exception leaving
    // a destructor would end the process.
    fs::remove_all(m_path, ignored);
}

void ScratchFolder::write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    // Truncating matters when a short input follows a long one: no tail of the longer file stays
    // behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::copyFixture(std::string_view fixture, std::string_view relative) const {
    const fs::path file = m_path / relative;
    fs::create_directories(file.parent_path());
    fs::copy_file(fs::path(ORV_FUZZ_FIXTURES) / fixture, file,
                  fs::copy_options::overwrite_existing);
}

void ScratchFolder::clear() const {
    // Only the entries go. The folder itself stays, ready for the next write.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path)) {
        fs::remove_all(entry.path());
    }
}

const ScratchFolder& scratchFolder() {
    // Destroyed at exit, which removes the folder, after every input has run.
    static const ScratchFolder folder;
    return folder;
}

} // namespace fuzzing
