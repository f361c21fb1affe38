// The desktop stands in for a device's package manager with a list: the packages the services
// configuration names, or those of a file given on the command line (one package id a line,
// blank lines and lines starting with '#' skipped), read again on every call, so that a tester
// can "install" an app while the game runs.
#pragma once

#include "engine/platform/InstalledPackages.h"

#include <filesystem>

namespace engine::platform {

class DesktopInstalledPackages final : public InstalledPackages {
public:
    // `file`, when not empty, wins over `configured`.
    DesktopInstalledPackages(std::vector<std::string> configured, std::filesystem::path file)
        : m_configured(std::move(configured)), m_file(std::move(file)) {}
    std::vector<std::string> list() const override;

private:
    std::vector<std::string> m_configured;
    std::filesystem::path m_file;
};

} // namespace engine::platform
