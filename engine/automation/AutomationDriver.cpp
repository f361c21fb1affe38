/*
 * Reads one command from each input line, carries it out on the running engine and writes one JSON
 * answer line. run passes the line to execute, which finds the command in the table, checks its
 * number of arguments and calls its handler; a handler refuses by throwing, and execute makes that
 * an answer with "ok" false. The frames and seconds commands move the game on through runFrame,
 * which calls the host's hook. Two values carry over between commands: m_quit, which ends the loop
 * in run, and m_logFrom, the place the log has been read up to.
 */
#include "engine/automation/AutomationDriver.h"

#include "engine/audio/AudioSystem.h"
#include "engine/automation/CommandError.h"
#include "engine/automation/ObjectPath.h"
#include "engine/base/QuitRequest.h"
#include "engine/core/FieldJson.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Layers.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"

#include <istream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

namespace engine {
namespace {

std::string pathOf(const GameObject& object) {
    return object.path();
}

using Json = nlohmann::ordered_json;

// Seconds of real time that rounding may leave short of a requested span.
constexpr double kTimeTolerance = 1e-9;

Json vec3Json(Vec3 v) {
    return Json::array({tidyNumber(v.x), tidyNumber(v.y), tidyNumber(v.z)});
}

// The errors this thread logs while a command runs: any one of them means the command failed,
// whatever the engine call returned, and the last says why.
class ErrorWatch {
public:
    bool failed() const { return Log::errorsOnThisThread() > m_errors; }
    // Throws the last error logged since the watch began, or `fallback` when none is at hand.
    [[noreturn]] void refuse(std::string fallback) const {
        // Keeps going after a match, so that the last error wins. Lines from other threads are
        // passed over, since a worker's error says nothing about this command.
        for (const LogLine& line : Log::linesSince(m_from)) {
            if (line.level == LogLevel::Error && line.thread == std::this_thread::get_id()) {
                fallback = line.text;
            }
        }
        throw CommandError(fallback);
    }
    void refuseIfFailed() const {
        if (failed()) {
            refuse("an error was logged");
        }
    }

private:
    // Both marks are taken as the watch is made, so it must be made before the engine call it is
    // to judge. An error logged earlier does not count.
    std::uint64_t m_from = Log::nextSequence();
    std::uint64_t m_errors = Log::errorsOnThisThread();
};

int intArgument(const CommandLine& command, std::size_t index, std::int64_t lowest) {
    const std::int64_t value = command.integer(index);
    // Compared while still 64 bits wide: 3000000000 is refused here, where the cast alone would
    // give some other int. The caller sets the lower bound, 0 for a finger and the smallest int
    // for a preference.
    if (value < lowest || value > std::numeric_limits<int>::max()) {
        throw CommandError("'" + command.argument(index) + "' is out of range");
    }
    return static_cast<int>(value);
}

Vec2 pointArgument(const CommandLine& command, std::size_t index) {
    // Reads two arguments, so the command's least argument count in the table must cover index +
    // 1.
    return {command.floatNumber(index), command.floatNumber(index + 1)};
}

// A component's live values, written as its fields are.
class LiveJson final : public LiveStateVisitor {
public:
    Json values = Json::object();
    void value(std::string_view name, const FieldRef& ref) override {
        values[std::string(name)] = fieldToJson(ref, pathOf);
    }
};

Json liveStateOf(const Component& component) {
    LiveJson live;
    component.visitLiveState(live);
    // A member of a local is not moved on return by itself, so without the move the whole object
    // would be copied.
    return std::move(live.values);
}

bool componentIs(const Component& component, const std::string& type) {
    if (component.type().name == type) {
        return true;
    }
    // A name that is not the component's own type can still match through the registry, where
    // isInstance decides. A name the registry does not know matches only by equality.
    const ComponentType* registered = Engine::components().find(type);
    return registered != nullptr && registered->isInstance(component);
}

} // namespace

const std::vector<AutomationDriver::Command>& AutomationDriver::commands() {
    // The two numbers are the least and most arguments, not counting the command word, and execute
    // enforces them before the handler runs. A handler may therefore read up to the least count
    // unchecked. The usage text is what a client gets on a wrong count. The list is static, so the
    // references commandNamed returns stay valid.
    static const std::vector<Command> list{
        {"frames", 1, 1, "frames N", &AutomationDriver::frames},
        {"seconds", 1, 1, "seconds S", &AutomationDriver::seconds},
        {"touch", 4, 4, "touch FINGER down|move|up|cancel X Y", &AutomationDriver::touch},
        {"touchw", 4, 4, "touchw FINGER down|move|up|cancel X Y", &AutomationDriver::touchWorld},
        {"mouse", 3, 3, "mouse down|move|up X Y", &AutomationDriver::mouse},
        {"find", 1, 1, "find PATH", &AutomationDriver::find},
        {"get", 2, 3, "get PATH COMPONENT [FIELD]", &AutomationDriver::get},
        {"call", 3, 4, "call PATH COMPONENT OPERATION [ARGUMENT]", &AutomationDriver::call},
        {"log", 0, 0, "log", &AutomationDriver::log},
        {"sounds", 0, 0, "sounds", &AutomationDriver::sounds},
        {"screenshot", 1, 1, "screenshot FILE", &AutomationDriver::screenshot},
        {"resize", 2, 2, "resize WIDTH HEIGHT", &AutomationDriver::resize},
        {"pref", 3, 4, "pref get KEY int|float|string, pref set KEY int|float|string VALUE",
         &AutomationDriver::pref},
        {"scene", 0, 0, "scene", &AutomationDriver::scene},
        {"timescale", 0, 1, "timescale [VALUE]", &AutomationDriver::timescale},
        {"urls", 0, 0, "urls", &AutomationDriver::urls},
        {"vibrations", 0, 0, "vibrations", &AutomationDriver::vibrations},
        {"ads", 0, 3,
         "ads [hold on|off | fill KIND | fail KIND [REASON] | close KIND|suite | finish | "
         "request KIND [POSITION] | show KIND | hide | suite]",
         &AutomationDriver::ads},
        {"analytics", 0, 3, "analytics [FROM], analytics log NAME [COUNT]",
         &AutomationDriver::analytics},
        {"quit", 0, 0, "quit", &AutomationDriver::quit},
    };
    return list;
}

const AutomationDriver::Command& AutomationDriver::commandNamed(const std::string& name) {
    for (const Command& command : commands()) {
        if (command.name == name) {
            return command;
        }
    }
    // Reached only when no name matched. The refusal lists the known commands, so a client can
    // find the right one from the answer alone.
    std::string known;
    for (const Command& command : commands()) {
        known += (known.empty() ? "" : ", ") + std::string(command.name);
    }
    throw CommandError("unknown command '" + name + "' (commands: " + known + ")");
}

AutomationDriver::AutomationDriver(Hooks hooks, std::uint64_t logFrom)
    : m_hooks(std::move(hooks)), m_logFrom(logFrom) {}

int AutomationDriver::run(std::istream& commands, std::ostream& answers) {
    std::string line;
    // The two reasons to stop are tested before reading, because getline could otherwise wait for
    // a line that a client who has quit will not send. The end of the input also ends the loop.
    // Each answer is flushed at once, as a client may wait for it before sending more.
    while (!m_quit && !(m_hooks.mustEnd && m_hooks.mustEnd()) && std::getline(commands, line)) {
        // Invalid UTF-8 from a game string must not cost the client its answer.
        answers << execute(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n'
                << std::flush;
    }
    return 0;
}

Json AutomationDriver::execute(std::string_view line) {
    try {
        const CommandLine command(line);
        if (command.empty()) {
            throw CommandError("empty command");
        }
        const Command& known = commandNamed(command.name());
        const std::size_t count = command.argumentCount();
        // With "get PATH" the count is 1 and the least is 2, so the client gets the usage text and
        // no handler runs.
        if (count < known.minArguments || count > known.maxArguments) {
            throw CommandError("usage: " + std::string(known.usage));
        }
        Json answer = {{"ok", true}};
        // The handler's fields are merged in after "ok", so an empty object from a handler gives
        // just {"ok": true}.
        answer.update((this->*known.handler)(command));
        return answer;
    } catch (const std::exception& refusal) {
        // Any standard exception becomes a refusal, not only CommandError, so one failed command
        // does not end the session. It is logged as an error too, and a later "log" command can
        // report it.
        Log::error("Automation command '{}' refused: {}", line, refusal.what());
        return {{"ok", false}, {"error", refusal.what()}};
    }
}

void AutomationDriver::runFrame() {
    if (!m_hooks.runFrame) {
        throw CommandError("this host cannot run frames");
    }
    // False means the host has ended the run. m_quit is set before the throw, so the client still
    // gets this refusal and run then reads no further command.
    if (!m_hooks.runFrame()) {
        m_quit = true;
        throw CommandError(fmt::format("the run was ended after frame {}, before this command "
                                       "was done",
                                       Engine::time().frameCount()));
    }
    // The app asked to end its run, as the host's own loop would end it.
    m_quit = m_quit || Engine::quitRequest().requested();
}

Json AutomationDriver::clock() const {
    const Time& time = Engine::time();
    return {{"frame", time.frameCount()},
            {"time", tidyNumber(time.time())},
            {"unscaledTime", tidyNumber(time.unscaledTime())}};
}

Json AutomationDriver::frames(const CommandLine& command) {
    const std::int64_t count = command.integer(0);
    if (count < 0) {
        throw CommandError("a negative number of frames");
    }
    // When the app asks to quit in frame 3 of 10, the loop stops there without an error, and the
    // clock in the answer shows how far it came. A count of 0 runs nothing and only reports the
    // clock.
    for (std::int64_t n = 0; n < count && !m_quit; ++n) {
        runFrame();
    }
    return clock();
}

Json AutomationDriver::seconds(const CommandLine& command) {
    const double span = command.number(0);
    if (span < 0) {
        throw CommandError("a negative number of seconds");
    }
    const Time& time = Engine::time();
    // The span is measured in unscaled time, so a time scale of 0 does not keep the command from
    // ending.
    const double until = time.preciseUnscaledTime() + span;
    // The tolerance prevents one frame too many: ten steps of 0.1 add up to 0.9999999999999999 in
    // doubles, and without it "seconds 1" would run an eleventh.
    while (!m_quit && time.preciseUnscaledTime() + kTimeTolerance < until) {
        const double before = time.preciseUnscaledTime();
        runFrame();
        // If the clock stood still, the loop would never reach its end, so one frame without
        // progress is enough to refuse.
        if (time.preciseUnscaledTime() <= before) {
            throw CommandError("frames take no real time, so seconds never pass");
        }
    }
    return clock();
}

Json AutomationDriver::touch(const CommandLine& command) {
    injectTouch(command, pointArgument(command, 2));
    return Json::object();
}

Json AutomationDriver::touchWorld(const CommandLine& command) {
    const Vec2 world = pointArgument(command, 2);
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        throw CommandError("no main camera");
    }
    // The point is taken on the plane z = 0 and converted with the main camera as it stands now.
    // From there on it is a pixel position like the one "touch" gives, and a camera that moves
    // later does not change it.
    injectTouch(command, Vec2(camera->worldToScreenPoint(Vec3(world, 0))));
    return Json::object();
}

void AutomationDriver::injectTouch(const CommandLine& command, Vec2 pixels) {
    static const std::vector<TouchPhase> phases{TouchPhase::Began, TouchPhase::Moved,
                                                TouchPhase::Ended, TouchPhase::Cancelled};
    const int finger = intArgument(command, 0, 0);
    // The words stand in the same order as the phases above, as the index found here selects the
    // phase: "up" is 2 and gives Ended.
    const std::size_t phase = command.choice(1, {"down", "move", "up", "cancel"});
    Engine::input().injectTouch(finger, phases[phase], pixels);
}

Json AutomationDriver::mouse(const CommandLine& command) {
    const std::size_t action = command.choice(0, {"down", "move", "up"});
    const Vec2 at = pointArgument(command, 1);
    if (action == 1) {
        Engine::input().injectMouseMove(at);
    } else {
        // Only "down" and "up" come here, so the comparison is true for a press and false for a
        // release. The button is the one numbered 0.
        Engine::input().injectMouseButton(0, action == 0, at);
    }
    return Json::object();
}

// For commands that cannot go on without the object. "find" calls findObject itself, because there
// a missing object is a proper answer.
GameObject& AutomationDriver::objectAt(const std::string& path) {
    GameObject* object = findObject(Engine::world(), path);
    if (object == nullptr) {
        throw CommandError("no object '" + path + "'");
    }
    return *object;
}

Component& AutomationDriver::componentAt(const std::string& path, const std::string& type) {
    // The first match in the object's component order is returned. With a type name that several
    // components satisfy, the later ones cannot be reached this way.
    for (const auto& component : objectAt(path).components()) {
        if (componentIs(*component, type)) {
            return *component;
        }
    }
    throw CommandError("'" + path + "' has no component '" + type + "'");
}

Json AutomationDriver::find(const CommandLine& command) {
    const GameObject* object = findObject(Engine::world(), command.argument(0));
    if (object == nullptr) {
        // Still answered with "ok" true, so a client can wait for an object to appear without
        // handling errors.
        return {{"found", false}};
    }
    const Transform& t = object->transform();
    Json components = Json::array();
    for (const auto& component : object->components()) {
        components.push_back(component->type().name);
    }
    Json children = Json::array();
    // Lists the direct children by name. A client goes deeper by asking for the child's own path.
    for (const Transform* child : t.children()) {
        children.push_back(child->gameObject().name());
    }
    return {{"found", true},
            {"path", object->path()},
            {"active", object->activeSelf()},
            {"activeInHierarchy", object->activeInHierarchy()},
            {"position", vec3Json(t.position())},
            {"localPosition", vec3Json(t.localPosition())},
            {"euler", vec3Json(t.eulerAngles())},
            {"localScale", vec3Json(t.localScale())},
            {"tag", object->tag()},
            {"layer", object->layer()},
            {"layerName", layerName(object->layer())},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

Json AutomationDriver::get(const CommandLine& command) {
    const std::string& type = command.argument(1);
    Component& component = componentAt(command.argument(0), type);
    const auto fields = fieldsOf(component);
    Json live = liveStateOf(component);
    if (command.argumentCount() == 2) {
        Json all = Json::object();
        for (const auto& [name, field] : fields) {
            all[name] = fieldToJson(field, pathOf);
        }
        // Fields and live values are kept in separate objects, so a name used in both does not
        // overwrite itself.
        return {{"fields", std::move(all)}, {"live", std::move(live)}};
    }
    const std::string& wanted = command.argument(2);
    // Fields are searched before live values, so a field wins when both have the wanted name.
    for (const auto& [name, field] : fields) {
        if (name == wanted) {
            return {{"value", fieldToJson(field, pathOf)}};
        }
    }
    if (live.contains(wanted)) {
        return {{"value", std::move(live[wanted])}};
    }
    throw CommandError("'" + type + "' has no field '" + wanted + "'");
}

Json AutomationDriver::call(const CommandLine& command) {
    Component& component = componentAt(command.argument(0), command.argument(1));
    // A text argument converts to whatever the operation takes.
    const OperationArgument argument =
        command.argumentCount() == 4 ? OperationArgument(command.argument(3)) : OperationArgument();
    // Made after the component has been found and just before the operation, so that only errors
    // from the call itself count.
    const ErrorWatch watch;
    if (!callOperation(component, command.argument(2), argument)) {
        watch.refuse("the operation refused");
    }
    // An operation can return true and still have logged an error on this thread; that counts as a
    // failure as well.
    watch.refuseIfFailed();
    return Json::object();
}

Json AutomationDriver::log(const CommandLine&) {
    Json lines = Json::array();
    const std::vector<LogLine> since = Log::linesSince(m_logFrom);
    for (const LogLine& line : since) {
        lines.push_back({{"level", toString(line.level)}, {"text", line.text}});
    }
    // From the last line read on, not from the log's next number: a worker may write a line
    // between the reading and the asking, and the next answer must hold it.
    if (!since.empty()) {
        // If the last line read had sequence 41, the next answer starts at 42. With nothing new
        // the mark stays where it was.
        m_logFrom = since.back().sequence + 1;
    }
    return {{"lines", std::move(lines)}};
}

Json AutomationDriver::sounds(const CommandLine&) {
    Json started = Json::array();
    // Taking empties the record, so a sound is reported in one answer only. Starts and ends come
    // as two lists, and their order relative to each other is not given.
    for (const AudioSystem::StartedSound& sound : Engine::audio().takeStartedSounds()) {
        started.push_back({{"source", sound.source},
                           {"clip", sound.clip},
                           {"resource", sound.resource},
                           {"volume", tidyNumber(sound.volume)},
                           {"pitch", tidyNumber(sound.pitch)}});
    }
    Json stopped = Json::array();
    for (const AudioSystem::StoppedSound& sound : Engine::audio().takeStoppedSounds()) {
        stopped.push_back(
            {{"source", sound.source}, {"clip", sound.clip}, {"end", toString(sound.end)}});
    }
    return {{"sounds", std::move(started)}, {"stopped", std::move(stopped)}};
}

Json AutomationDriver::screenshot(const CommandLine& command) {
    if (!m_hooks.screenshot) {
        throw CommandError("screenshots need a renderer, and this host has none");
    }
    const std::filesystem::path file = command.argument(0);
    const ErrorWatch watch;
    // The hook's result decides; the watch supplies the logged reason if there is one.
    if (!m_hooks.screenshot(file)) {
        watch.refuse("the screenshot could not be taken");
    }
    return {{"file", file.string()}};
}

Json AutomationDriver::resize(const CommandLine& command) {
    if (!m_hooks.resize) {
        throw CommandError("resizing needs a renderer, and this host has none");
    }
    // Beyond this, textures and the GPU give up long before anything could be seen.
    constexpr std::int64_t kLargest = 16384;
    const std::int64_t width = command.integer(0);
    const std::int64_t height = command.integer(1);
    // Checked as 64-bit numbers, so the casts to int below cannot change the value.
    if (width < 1 || height < 1 || width > kLargest || height > kLargest) {
        throw CommandError("a screen is 1 to " + std::to_string(kLargest) + " pixels each way");
    }
    const ErrorWatch watch;
    if (!m_hooks.resize(int(width), int(height))) {
        watch.refuse("the screen could not be resized");
    }
    return {{"width", width}, {"height", height}};
}

Json AutomationDriver::pref(const CommandLine& command) {
    const bool set = command.choice(0, {"get", "set"}) == 1;
    // The table allows 3 or 4 arguments for both forms. This ties the number to the form, so that
    // "get" with a value and "set" without one are both refused.
    if (command.argumentCount() != (set ? 4u : 3u)) {
        throw CommandError("usage: " + std::string(commandNamed("pref").usage));
    }
    const std::string& key = command.argument(1);
    const std::size_t type = command.choice(2, {"int", "float", "string"});
    Preferences& prefs = Engine::prefs();
    const ErrorWatch watch;
    if (set && type == 0) {
        // The lowest int is allowed here, so any value that fits an int can be stored.
        prefs.setInt(key, intArgument(command, 3, std::numeric_limits<int>::min()));
    } else if (set && type == 1) {
        prefs.setFloat(key, command.floatNumber(3));
    } else if (set) {
        prefs.setString(key, command.argument(3));
    }
    watch.refuseIfFailed();
    // Read back from the store after a set, so the answer shows what it now holds. For a key that
    // is not there, "exists" is false and the value is what the getter returns for it.
    Json value = type == 0   ? Json(prefs.getInt(key))
                 : type == 1 ? Json(tidyNumber(prefs.getFloat(key)))
                             : Json(prefs.getString(key));
    return {{"key", key}, {"exists", prefs.hasKey(key)}, {"value", std::move(value)}};
}

Json AutomationDriver::scene(const CommandLine&) {
    const SceneInfo& active = Engine::scenes().activeScene();
    return {{"name", active.name}, {"index", active.index}};
}

Json AutomationDriver::timescale(const CommandLine& command) {
    if (command.argumentCount() == 1) {
        const ErrorWatch watch;
        // Without an argument this is skipped and the command only reads. In both cases the answer
        // gives the scale now in force, not the number that was sent.
        if (!Engine::time().setTimeScale(command.number(0))) {
            watch.refuse("the time scale was refused");
        }
    }
    return {{"timescale", tidyNumber(Engine::time().timeScale())}};
}

Json AutomationDriver::quit(const CommandLine&) {
    // Only sets the flag: execute still returns this answer and run writes it before its loop sees
    // the flag and ends.
    m_quit = true;
    return Json::object();
}

} // namespace engine
