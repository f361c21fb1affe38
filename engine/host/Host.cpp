#include "engine/host/Host.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/base/QuitRequest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/host/ChooseBackends.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/FrameStats.h"
#include "engine/host/QuitSignals.h"
#include "engine/host/ServicesConfigFile.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScenePreparation.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

namespace engine {
namespace {

const SceneInfo* startScene(const SceneManager& scenes, const std::string& wanted) {
    if (wanted.empty()) {
        return scenes.sceneAt(0);
    }
    int index = -1;
    auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    if (error == std::errc{} && end == wanted.data() + wanted.size()) {
        return scenes.sceneAt(index);
    }
    return scenes.sceneNamed(wanted);
}

using Clock = std::chrono::steady_clock;
constexpr std::chrono::duration<double> kWindowFramePeriod(1.0 / 60.0);

// The services whose threads report into the engine end before it does, however run returns.
struct ServicesEnd {
    platform::Backends& backends;
    ~ServicesEnd() { backends.endBeforeEngine(); }
};

// A run that a signal ended exits as the shell expects of one, with 128 plus the signal; the
// engine still closes its services on the way out, as after a quit.
std::optional<int> endedBySignal() {
    if (const int signal = QuitSignals::received(); signal != 0) {
        Log::info("Ended by signal {} ({})", signal, strsignal(signal));
        return 128 + signal;
    }
    return std::nullopt;
}

bool quitsTheGame(const InputEvent& event) {
    // Escape stands for the Android back key.
    return event.type == InputEvent::Type::Quit ||
           (event.type == InputEvent::Type::KeyDown && event.key == InputEvent::Key::Escape);
}

} // namespace

Host::Host(HostOptions options, Registration registerGame)
    : m_options(std::move(options)), m_registerGame(std::move(registerGame)) {}

int Host::run(Driver driver) {
    const std::uint64_t runLogFrom = Log::nextSequence();
    // Before anything starts SDL, which would otherwise take the two signals for itself.
    const QuitSignals signals(m_options.automation);
    if (!isFrameTime(m_options.fixedFrameTime)) {
        Log::error("Frame time {} s refused: it must be from {} to {} s", m_options.fixedFrameTime,
                   HostOptions::kShortestFrameTime, HostOptions::kLongestFrameTime);
        return 1;
    }
    if (const std::optional<std::string> problem =
            Resources(m_options.resourceRoot).rootProblem()) {
        Log::error("Cannot start: {}", *problem);
        return 1;
    }
    const ServicesConfigRead services =
        readServicesConfig(m_options.resourceRoot / "services.json", m_options.servicesFile);
    if (!services.config) {
        Log::error("Services configuration refused: {}", services.error);
        return 1;
    }
    // This is the desktop program: even headless it draws through SDL.
    m_platform =
        platform::chooseBackends({.unheard = m_options.display.headless || m_options.automation,
                                  .dataFolder = m_options.dataDir,
                                  .installedPackagesFile = m_options.installedPackagesFile,
                                  .seed = m_options.seed,
                                  .services = *services.config});
    Engine::Options engineOptions;
    engineOptions.resourceRoot = m_options.resourceRoot;
    if (const std::filesystem::path data = m_platform.data->path(); !data.empty()) {
        engineOptions.preferencesFile = data / "preferences.sqlite";
    }
    engineOptions.seed = m_options.seed;
    engineOptions.audio.output = m_platform.audio->playsOnDevice() ? AudioOptions::Output::Device
                                                                   : AudioOptions::Output::Loopback;
    engineOptions.audio.recordTo = m_options.audioOut;
    Engine engine(engineOptions);
    const ServicesEnd servicesEnd{m_platform};
    Engine::input().setPlatform(m_platform.system->kind());
    Engine::input().setSystemLanguage(m_options.language.empty()
                                          ? m_platform.system->language()
                                          : languageFromLocale(m_options.language));
    m_registerGame(Engine::components());
    // A driven run advances on commands, at the fixed frame time, so it draws offscreen.
    DisplayOptions display = m_options.display;
    display.headless = display.headless || m_options.automation;
    Renderer& renderer = Engine::renderer();
    SceneManager& scenes = Engine::scenes();
    if (!scenes.loadSceneList()) {
        return 1;
    }
    const SceneInfo* first = startScene(scenes, m_options.scene);
    if (first == nullptr) {
        Log::error("Scene '{}' is not in the scene list", m_options.scene);
        return 1;
    }
    // The first scenes are read and their pictures and sounds decoded on workers while the
    // display opens, which takes as long. A scene started directly finds what the first scene
    // keeps across scene changes (the app's persistent services) as if the app had come to it
    // from the start.
    renderer.expect(display);
    std::vector<ScenePreparation> start;
    if (first->index != 0) {
        start.push_back(ScenePreparation::begin(*scenes.sceneAt(0), Engine::resources()));
    }
    start.push_back(ScenePreparation::begin(*first, Engine::resources()));
    if (!renderer.open(display)) {
        Log::error("Running without drawing anything");
    }
    const bool headless = !renderer.isOpen() || renderer.display()->headless();
    for (ScenePreparation& preparation : start) {
        if (!scenes.loadNow(std::move(preparation))) {
            return 1;
        }
    }
    if (m_options.automation) {
        // The driver hears of a quit the app asks for itself; the hook says only whether a frame
        // could be run at all.
        AutomationDriver::Hooks hooks;
        hooks.runFrame = [&] {
            const std::uint64_t before = Engine::time().frameCount();
            step(engine, m_options.fixedFrameTime);
            return Engine::time().frameCount() > before;
        };
        hooks.mustEnd = [] {
            return QuitSignals::received() != 0;
        };
        if (renderer.isOpen()) {
            hooks.screenshot = [&](const std::filesystem::path& file) {
                return renderer.screenshot(file);
            };
            hooks.resize = [&](int width, int height) {
                return renderer.resize(width, height);
            };
        }
        const int code = AutomationDriver(std::move(hooks), runLogFrom).run(std::cin, std::cout);
        return endedBySignal().value_or(code);
    }
    runFrames(engine, headless, driver);
    return endedBySignal().value_or(0);
}

void Host::runFrames(Engine& engine, bool headless, const Driver& driver) {
    // A window runs until the player closes it, a driven run until its driver is done; any
    // other headless run needs an end.
    const bool endless = !headless || driver;
    const std::uint64_t frames = m_options.frames.value_or(
        endless ? std::numeric_limits<std::uint64_t>::max() : HostOptions::kDefaultFrames);
    const auto began = Clock::now();
    auto frameBegan = began;
    std::uint64_t ran = 0;
    double frameSeconds = headless ? m_options.fixedFrameTime : kWindowFramePeriod.count();
    FrameStats stats(m_options.startedAt);
    const std::function<bool()> frame = [&] {
        if (!headless && ran > 0) {
            // The time since the last frame began, its wait for the display's pace included.
            const auto now = Clock::now();
            frameSeconds = std::chrono::duration<double>(now - frameBegan).count();
            frameBegan = now;
        }
        const bool goOn = ran < frames && (!driver || driver()) &&
                          (m_options.frameStats ? measuredStep(engine, frameSeconds, stats)
                                                : step(engine, frameSeconds));
        ran += goOn ? 1 : 0;
        return goOn;
    };
    const std::function<void()> finished = [&] {
        const double wallSeconds = std::chrono::duration<double>(Clock::now() - began).count();
        Log::info(
            "Ran {} frames {} ({:.2f} s of game time) in {:.1f} ms; scene '{}' with {} objects",
            ran, headless ? "headless" : "in a window", Engine::time().time(), wallSeconds * 1000.0,
            Engine::scenes().activeScene().name, Engine::world().objectCount());
        if (m_options.frameStats) {
            std::printf("%s\n", stats.summary().c_str());
        }
    };
    runFrameLoop(frame, !headless, kWindowFramePeriod, finished);
}

bool Host::measuredStep(Engine& engine, double frameSeconds, FrameStats& stats) {
    const auto began = FrameStats::Clock::now();
    const bool goOn = step(engine, frameSeconds);
    const double took = std::chrono::duration<double>(FrameStats::Clock::now() - began).count();
    const Renderer& renderer = Engine::renderer();
    stats.record({took, renderer.lastSubmitSeconds(), renderer.lastPresentSeconds(),
                  renderer.lastUploadSeconds(), renderer.lastOverdraw(),
                  Texture::bytesOnRenderer()});
    return goOn;
}

bool Host::step(Engine& engine, double frameSeconds) {
    if (QuitSignals::received() != 0 || !pumpEvents()) {
        return false;
    }
    runFrame(engine, frameSeconds);
    // What the frame logged and wrote is kept before the next frame begins.
    m_platform.analytics->endFrame();
    m_platform.data->endFrame();
    takeScreenshots(Engine::time().frameCount());
    return !Engine::quitRequest().requested();
}

bool Host::pumpEvents() {
    Renderer& renderer = Engine::renderer();
    if (!renderer.isOpen()) {
        return true;
    }
    bool goOn = true;
    InputEvent event;
    while (m_platform.events->poll(event)) {
        Engine::input().handleEvent(event);
        goOn = goOn && !quitsTheGame(event);
    }
    // A resize that arrived now is what this frame sees.
    renderer.refreshScreenSize();
    Engine::input().setScreenSize(renderer.screenWidth(), renderer.screenHeight());
    return goOn;
}

void Host::takeScreenshots(std::uint64_t frame) {
    for (const HostOptions::Screenshot& shot : m_options.screenshots) {
        if (shot.frame == frame) {
            Engine::renderer().screenshot(shot.file);
        }
    }
}

} // namespace engine
