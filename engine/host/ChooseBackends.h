// The start-up step that picks the platform's backends: the platform's own for the app (the
// desktop's, or the browser's in the web build), the null ones for tests and tools.
#pragma once

#include "engine/platform/Backends.h"
#include "engine/platform/ServicesConfig.h"

#include <cstdint>
#include <filesystem>

namespace engine::platform {

struct BackendOptions {
    // Platform: the desktop's (SDL) or, built for the web, the browser's.
    enum class Set { Platform, Null };
    Set set = Set::Platform;
    // Nobody listens (a headless or driven run): the sound is mixed in step with the frames.
    // The browser has no such mixing: its page plays on the sound device whatever the run.
    bool unheard = false;
    // The data folder asked for; empty leaves it to the platform (none, for the null set).
    std::filesystem::path dataFolder = {};
    // A file of the apps installed beside this one (--installed-packages): on the desktop it
    // wins over the services configuration's list.
    std::filesystem::path installedPackagesFile = {};
    // The seed of the desktop network's fill draws.
    std::uint64_t seed = 0;
    // The services configuration: the addresses and limits of the network's services (the
    // desktop's only), the ads settings, the store's page base and the installed packages.
    ServicesConfig services = {};
};

// One set lives at a time: its services are the running ones.
Backends chooseBackends(const BackendOptions& options);

} // namespace engine::platform
