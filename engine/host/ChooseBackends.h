// The start-up step that picks the platform's backends: the platform's own for the app (the
// desktop's, or the browser's in the web build), the null ones for tests and tools.
#pragma once

#include "engine/platform/AdsSettings.h"
#include "engine/platform/Backends.h"
#include "engine/platform/ServicesConfig.h"

#include <filesystem>
#include <string>
#include <vector>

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
