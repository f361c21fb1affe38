#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/QuitRequest.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/ui/UiSystem.h"

#include <cassert>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

template <class T, class... Args> Installed<T> install(Args&&... args) {
    return Installed<T>(std::make_unique<T>(std::forward<Args>(args)...));
}

} // namespace

Engine::Engine(const Options& options)
    : m_time(install<Time>()), m_mainThread(install<MainThreadQueue>()),
      m_quitRequest(install<QuitRequest>()), m_components(install<ComponentRegistry>()),
      m_resources(install<Resources>(options.resourceRoot)),
      m_random(install<Random>(options.seed)), m_renderer(install<Renderer>()) {
    assert(s_current == nullptr && "one engine at a time");
    s_current = this;
    // SQLite keeps a store named ":memory:" in memory only.
    auto prefs =
        Preferences::open(options.preferencesFile.empty() ? ":memory:" : options.preferencesFile);
    if (!prefs) {
        Log::error("Stored preferences are kept in memory only for this run");
        prefs = Preferences::open(":memory:");
    }
    m_prefs = Installed<Preferences>(std::move(prefs));
    registerEngineComponents(*m_components);
    m_audio = install<AudioSystem>(options.audio);
    // Before the world: scene objects' colliders live in it until the world is gone.
    m_physics = install<Physics2D>(*m_time);
    // Before the world: skeleton components leave it as they are disabled at teardown.
    m_skeletons = install<SkeletonSystem>(*m_renderer);
    // Before the world: onDestroy may kill tweens while the world is torn down.
    m_tweens = install<TweenScheduler>(*m_time);
    m_world = install<World>(*m_time);
    m_scenes = install<SceneManager>(*m_world, *m_resources, *m_components);
    m_input = install<Input>();
    m_particles = install<ParticleSystems>(*m_renderer);
    m_ui = install<ui::UiSystem>();
}

Engine::~Engine() {
    // Scene objects go first: their onDestroy may still use every other service.
    m_scenes.reset();
    m_world.reset();
    s_current = nullptr;
}

Engine& Engine::current() {
    assert(s_current != nullptr && "no engine is running");
    return *s_current;
}

} // namespace engine
