/*
 * Answers with the configured list when no file was given. Otherwise it reads the file afresh,
 * trims each line and drops blank and '#' lines; a file that cannot be opened gives an empty list,
 * not the configured one.
 */
#include "engine/platform/desktop/DesktopInstalledPackages.h"

#include "engine/log/Log.h"

#include <fstream>

namespace engine::platform {
namespace {

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    // The early return ensures a last non-blank character exists: for "  ab " this is 3 - 2 + 1 =
    // 2 characters.
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

std::vector<std::string> DesktopInstalledPackages::list() const {
    if (m_file.empty()) {
        return m_configured;
    }
    std::ifstream in(m_file);
    if (!in) {
        Log::error("Installed packages: cannot read '{}'; none are installed", m_file.string());
        return {};
    }
    std::vector<std::string> packages;
    for (std::string line; std::getline(in, line);) {
        if (std::string id = trimmed(line); !id.empty() && id.front() != '#') {
            packages.push_back(std::move(id));
        }
    }
    return packages;
}

} // namespace engine::platform
