// The folder a run without a platform was given; none keeps nothing beyond the run.
#pragma once

#include "engine/platform/DataFolder.h"

namespace engine::platform {

class NullDataFolder final : public DataFolder {
public:
    explicit NullDataFolder(std::filesystem::path given) : m_path(std::move(given)) {}
    std::filesystem::path path() const override { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace engine::platform
