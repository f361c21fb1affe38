// The start-up step that picks the platform's backends: the desktop's for the app, the null
// ones for tests and tools.
#pragma once

#include "engine/platform/AdsSettings.h"
#include "engine/platform/Backends.h"
#include "engine/platform/ServicesConfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::platform {

struct BackendOptions {
    enum class Set { Desktop, Null };
    Set set = Set::Desktop;
    // Nobody listens (a headless or driven run): the sound is mixed in step with the frames.
    bool unheard = false;
    // The data folder asked for; empty leaves it to the platform (none, for the null set).
    std::filesystem::path dataFolder = {};
    // The apps installed beside this one, from the services configuration; a file of them
    // (--installed-packages) wins on the desktop.
    std::vector<std::string> installedPackages = {};
    std::filesystem::path installedPackagesFile = {};
    // The ads section of the services configuration, the store's page base for an app, and
    // the seed of the desktop network's fill draws.
    AdsSettings ads = {};
    std::string storeBase = {};
    std::uint64_t seed = 0;
    // The addresses and limits of the network's services (the desktop's only).
    ServicesConfig services = {};
};

// One set lives at a time: its services are the running ones.
Backends chooseBackends(const BackendOptions& options);

} // namespace engine::platform
