// The desktop's data folder: the one asked for on the command line, else ORVENDALE_DATA_DIR,
// else the folder SDL gives the app ($XDG_DATA_HOME/orvendale, or ~/.local/share/orvendale),
// else one in the temporary folder.
#pragma once

#include "engine/platform/DataFolder.h"

namespace engine::platform {

class DesktopDataFolder final : public DataFolder {
public:
    // `given` wins when not empty.
    explicit DesktopDataFolder(std::filesystem::path given);
    std::filesystem::path path() const override { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace engine::platform
