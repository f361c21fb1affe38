// Lets a test program play the app: it reads one command per line, runs it, and answers each
// with exactly one JSON object on a line ({"ok":true,...} or {"ok":false,"error":"..."}).
// Frames advance only when a command asks, with the host's fixed frame time, so the same seed
// and the same commands give the same answers. docs/automation.md lists the commands.
#pragma once

#include "engine/automation/CommandLine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class AutomationDriver {
public:
    // What only the host can do.
    struct Hooks {
        // Runs one whole frame, as the host's own loop would; false, having run none, once the
        // run must end (the player quit, or a signal asked the app to end).
        std::function<bool()> runFrame;
        // Writes what the last frame drew to an image file; false, having logged why, when it
        // cannot. None when nothing draws.
        std::function<bool(const std::filesystem::path&)> screenshot;
        // Resizes the screen, as a window dragged or a device turned; false, having logged
        // why, when it cannot. None when nothing draws.
        std::function<bool(int width, int height)> resize;
        // Whether the run must end before the next command is read; none: never.
        std::function<bool()> mustEnd;
    };

    // The first `log` answers the lines from `logFrom` on: the host passes the start of the run,
    // so that what the first scenes said before the driver took over is read too.
    explicit AutomationDriver(Hooks hooks, std::uint64_t logFrom = Log::nextSequence());

    // Answers every line of `commands` on `answers` until `quit`, the end of the input or the
    // host's end of the run. The process's exit code.
    int run(std::istream& commands, std::ostream& answers);
    nlohmann::ordered_json execute(std::string_view line);
    bool quitRequested() const { return m_quit; }

private:
    using Json = nlohmann::ordered_json;
    using Handler = Json (AutomationDriver::*)(const CommandLine&);
    struct Command {
        std::string_view name;
        std::size_t minArguments;
        std::size_t maxArguments;
        std::string_view usage;
        Handler handler;
    };
    static const std::vector<Command>& commands();
    static const Command& commandNamed(const std::string& name);

    Json frames(const CommandLine& command);
    Json seconds(const CommandLine& command);
    Json touch(const CommandLine& command);
    Json touchWorld(const CommandLine& command);
    Json mouse(const CommandLine& command);
    Json find(const CommandLine& command);
    Json get(const CommandLine& command);
    Json call(const CommandLine& command);
    Json log(const CommandLine& command);
    Json sounds(const CommandLine& command);
    Json screenshot(const CommandLine& command);
    Json resize(const CommandLine& command);
    Json pref(const CommandLine& command);
    Json scene(const CommandLine& command);
    Json timescale(const CommandLine& command);
    // DeviceCommands.cpp
    Json urls(const CommandLine& command);
    Json vibrations(const CommandLine& command);
    // AdsCommands.cpp
    Json ads(const CommandLine& command);
    // AnalyticsCommands.cpp
    Json analytics(const CommandLine& command);
    Json quit(const CommandLine& command);

    void injectTouch(const CommandLine& command, Vec2 pixels);
    void runFrame();
    Json clock() const;
    static GameObject& objectAt(const std::string& path);
    static Component& componentAt(const std::string& path, const std::string& type);

    Hooks m_hooks;
    std::uint64_t m_logFrom;
    bool m_quit = false;
};

} // namespace engine
