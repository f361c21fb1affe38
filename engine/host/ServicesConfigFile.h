// Reads the services configuration: the built-in file, with the file that `--services` names
// laid over it as a JSON merge patch (RFC 7396), so an override names only what it changes.
// Every key of every section must be there in the result and of its kind; a key no section
// knows is refused, so a misspelt one cannot pass unnoticed.
#pragma once

#include "engine/platform/ServicesConfig.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct ServicesConfigRead {
    std::optional<platform::ServicesConfig> config;
    // When there is no config: the file, the JSON path and the reason.
    std::string error;
};

// `override` may be empty.
ServicesConfigRead readServicesConfig(const std::filesystem::path& builtIn,
                                      const std::filesystem::path& override = {});

} // namespace engine
