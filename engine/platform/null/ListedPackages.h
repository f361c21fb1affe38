// The installed packages a test or a configuration names, and no others.
#pragma once

#include "engine/platform/InstalledPackages.h"

#include <utility>

namespace engine::platform {

class ListedPackages final : public InstalledPackages {
public:
    explicit ListedPackages(std::vector<std::string> packages = {})
        : m_packages(std::move(packages)) {}
    std::vector<std::string> list() const override { return m_packages; }

private:
    std::vector<std::string> m_packages;
};

} // namespace engine::platform
