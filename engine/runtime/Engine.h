// The engine's services for one run: time, the world of scene objects, scenes, stored
// preferences, built-in resources, random numbers, the component registry and every
// subsystem. It is the composition root: it builds the services in the order they depend on
// each other and installs each as the running one (engine/base/Service.h). One engine exists at
// a time; game code reaches its services through the static accessors.
#pragma once

#include "engine/audio/AudioOptions.h"
#include "engine/base/Service.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class AudioSystem;
class ComponentRegistry;
class Input;
class MainThreadQueue;
class ParticleSystems;
class Physics2D;
class Preferences;
class QuitRequest;
class Random;
class Renderer;
class Resources;
class SceneManager;
class SkeletonSystem;
class Time;
class TweenScheduler;
class World;
namespace ui {
class UiSystem;
}

class Engine {
public:
    struct Options {
        std::filesystem::path resourceRoot;
        // The preferences file; empty keeps them in memory only.
        std::filesystem::path preferencesFile;
        std::uint64_t seed = 0;
        // Sound through the device or mixed in step with the frames (the default, for tests).
        AudioOptions audio;
    };

    explicit Engine(const Options& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return s_current != nullptr; }

    static Time& time() { return service<Time>(); }
    static World& world() { return service<World>(); }
    static SceneManager& scenes() { return service<SceneManager>(); }
    static Preferences& prefs() { return service<Preferences>(); }
    static Resources& resources() { return service<Resources>(); }
    static Random& random() { return service<Random>(); }
    static Renderer& renderer() { return service<Renderer>(); }
    static ComponentRegistry& components() { return service<ComponentRegistry>(); }
    static Physics2D& physics() { return service<Physics2D>(); }
    static AudioSystem& audio() { return service<AudioSystem>(); }
    static Input& input() { return service<Input>(); }
    static ui::UiSystem& ui() { return service<ui::UiSystem>(); }
    static ParticleSystems& particles() { return service<ParticleSystems>(); }
    static SkeletonSystem& skeletons() { return service<SkeletonSystem>(); }
    static TweenScheduler& tweens() { return service<TweenScheduler>(); }
    // Where worker threads post what the frame thread must run (thread-safe to post to).
    static MainThreadQueue& mainThread() { return service<MainThreadQueue>(); }
    // Where the app asks its host to end the run (thread-safe).
    static QuitRequest& quitRequest() { return service<QuitRequest>(); }

private:
    static inline Engine* s_current = nullptr;

    Installed<Time> m_time;
    Installed<MainThreadQueue> m_mainThread;
    Installed<QuitRequest> m_quitRequest;
    Installed<ComponentRegistry> m_components;
    Installed<Resources> m_resources;
    Installed<Preferences> m_prefs;
    Installed<Random> m_random;
    Installed<Renderer> m_renderer;
    Installed<AudioSystem> m_audio;
    Installed<Physics2D> m_physics;
    Installed<SkeletonSystem> m_skeletons;
    Installed<TweenScheduler> m_tweens;
    Installed<World> m_world;
    Installed<SceneManager> m_scenes;
    Installed<Input> m_input;
    Installed<ui::UiSystem> m_ui;
    Installed<ParticleSystems> m_particles;
};

} // namespace engine
