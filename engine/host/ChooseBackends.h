// The start-up step that picks the platform's backends: the desktop's for the app, the null
// ones for tests and tools.
#pragma once

#include "engine/platform/Backends.h"

#include <filesystem>

namespace engine::platform {

struct BackendOptions {
    enum class Set { Desktop, Null };
    Set set = Set::Desktop;
    // Nobody listens (a headless or driven run): the sound is mixed in step with the frames.
    bool unheard = false;
    // The data folder asked for; empty leaves it to the platform (none, for the null set).
    std::filesystem::path dataFolder = {};
};

Backends chooseBackends(const BackendOptions& options);

} // namespace engine::platform
