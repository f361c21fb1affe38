// Runs the app: makes the engine, lets the game register its components, loads the first
// scene and runs frames until the run is over.
#pragma once

#include "engine/host/HostOptions.h"

#include <functional>

namespace engine {

class ComponentRegistry;

class Host {
public:
    using Registration = std::function<void(ComponentRegistry&)>;

    Host(HostOptions options, Registration registerGame);
    // The process's exit code.
    int run();

private:
    HostOptions m_options;
    Registration m_registerGame;
};

} // namespace engine
