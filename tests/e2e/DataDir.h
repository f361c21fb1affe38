// A data folder of its own per run, so that stored preferences never leak between runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace e2e {

class DataDir {
public:
    DataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-e2e-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~DataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace e2e
