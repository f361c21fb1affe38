// Runs the app: picks the platform's backends, makes the engine, lets the game register its
// components, loads the first scene and runs frames until the run is over.
#pragma once

#include "engine/host/HostOptions.h"
#include "engine/platform/Backends.h"

#include <functional>

namespace engine {

class ComponentRegistry;
class Engine;
class FrameStats;

class Host {
public:
    using Registration = std::function<void(ComponentRegistry&)>;
    // Called before every frame once the first scene is loaded; false ends the run. Lets a
    // player program (an autoplayer) drive the game through its input.
    using Driver = std::function<bool()>;

    Host(HostOptions options, Registration registerGame);
    // The process's exit code.
    int run(Driver driver = {});

private:
    // Frames until the count is reached or the player quits.
    void runFrames(Engine& engine, bool headless, const Driver& driver);
    // One frame: the platform's events, the engine's frame, the screenshots asked for it.
    // False once the player has asked to quit.
    bool step(Engine& engine, double frameSeconds);
    // A frame as step runs it, measured into `stats`.
    bool measuredStep(Engine& engine, double frameSeconds, FrameStats& stats);
    bool pumpEvents();
    void takeScreenshots(std::uint64_t frame);

    HostOptions m_options;
    Registration m_registerGame;
    platform::Backends m_platform;
};

} // namespace engine
