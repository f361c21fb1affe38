#include "engine/host/Host.h"

#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

#include <charconv>
#include <chrono>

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

} // namespace

Host::Host(HostOptions options, Registration registerGame)
    : m_options(std::move(options)), m_registerGame(std::move(registerGame)) {}

int Host::run() {
    Engine::Options engineOptions;
    engineOptions.resourceRoot = m_options.resourceRoot;
    engineOptions.preferencesFile = m_options.dataDir / "preferences.sqlite";
    engineOptions.seed = m_options.seed;
    Engine engine(engineOptions);
    m_registerGame(Engine::components());

    SceneManager& scenes = Engine::scenes();
    if (!scenes.loadSceneList()) {
        return 1;
    }
    const SceneInfo* first = startScene(scenes, m_options.scene);
    if (first == nullptr) {
        Log::error("Scene '{}' is not in the scene list", m_options.scene);
        return 1;
    }
    if (!scenes.loadNow(*first)) {
        return 1;
    }

    const std::uint64_t frames = m_options.frames.value_or(HostOptions::kDefaultFrames);
    const auto began = std::chrono::steady_clock::now();
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        runFrame(engine, m_options.fixedFrameTime);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    Log::info("Ran {} frames headless ({:.2f} s of game time) in {:.1f} ms; scene '{}' with {} "
              "objects",
              frames, Engine::time().time(), wallSeconds * 1000.0, scenes.activeScene().name,
              Engine::world().objectCount());
    return 0;
}

} // namespace engine
