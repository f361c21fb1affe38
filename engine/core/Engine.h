// The engine's services for one run: time, the world of scene objects, scenes, stored
// preferences, built-in resources, random numbers and the component registry. One engine
// exists at a time; game code reaches its services through the static accessors.
#pragma once

#include "engine/audio/AudioOptions.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class AudioSystem;
class ComponentRegistry;
class Input;
class ParticleSystems;
class Physics2D;
class Preferences;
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

    static Time& time() { return *current().m_time; }
    static World& world() { return *current().m_world; }
    static SceneManager& scenes() { return *current().m_scenes; }
    static Preferences& prefs() { return *current().m_prefs; }
    static Resources& resources() { return *current().m_resources; }
    static Random& random() { return *current().m_random; }
    static Renderer& renderer() { return *current().m_renderer; }
    static ComponentRegistry& components() { return *current().m_components; }
    static Physics2D& physics() { return *current().m_physics; }
    static AudioSystem& audio() { return *current().m_audio; }
    static Input& input() { return *current().m_input; }
    static ui::UiSystem& ui() { return *current().m_ui; }
    static ParticleSystems& particles() { return *current().m_particles; }
    static SkeletonSystem& skeletons() { return *current().m_skeletons; }
    static TweenScheduler& tweens() { return *current().m_tweens; }

private:
    static inline Engine* s_current = nullptr;

    std::unique_ptr<Time> m_time;
    std::unique_ptr<ComponentRegistry> m_components;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<Physics2D> m_physics;
    std::unique_ptr<SkeletonSystem> m_skeletons;
    std::unique_ptr<TweenScheduler> m_tweens;
    std::unique_ptr<World> m_world;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ui::UiSystem> m_ui;
    std::unique_ptr<ParticleSystems> m_particles;
};

} // namespace engine
