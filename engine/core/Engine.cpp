#include "engine/core/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/ui/UiSystem.h"

#include <cassert>
#include <cstdlib>

namespace engine {

Engine::Engine(const Options& options)
    : m_time(std::make_unique<Time>()), m_components(std::make_unique<ComponentRegistry>()),
      m_resources(std::make_unique<Resources>(options.resourceRoot)),
      m_random(std::make_unique<Random>(options.seed)), m_renderer(std::make_unique<Renderer>()) {
    assert(s_current == nullptr && "one engine at a time");
    s_current = this;
    // SQLite keeps a store named ":memory:" in memory only.
    m_prefs =
        Preferences::open(options.preferencesFile.empty() ? ":memory:" : options.preferencesFile);
    if (!m_prefs) {
        Log::error("Stored preferences are kept in memory only for this run");
        m_prefs = Preferences::open(":memory:");
    }
    registerEngineComponents(*m_components);
    m_audio = std::make_unique<AudioSystem>(options.audio);
    // Before the world: scene objects' colliders live in it until the world is gone.
    m_physics = std::make_unique<Physics2D>(*m_time);
    // Before the world: skeleton components leave it as they are disabled at teardown.
    m_skeletons = std::make_unique<SkeletonSystem>(*m_renderer);
    // Before the world: onDestroy may kill tweens while the world is torn down.
    m_tweens = std::make_unique<TweenScheduler>(*m_time);
    m_world = std::make_unique<World>(*m_time);
    m_scenes = std::make_unique<SceneManager>(*m_world, *m_resources, *m_components);
    m_input = std::make_unique<Input>();
    m_particles = std::make_unique<ParticleSystems>(*m_renderer);
    m_ui = std::make_unique<ui::UiSystem>();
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
