// The engine's services for one run: time, the world of scene objects, scenes, stored
// preferences, built-in resources, random numbers and the component registry. One engine
// exists at a time; game code reaches its services through the static accessors.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {

class ComponentRegistry;
class Preferences;
class Random;
class Resources;
class SceneManager;
class Time;
class World;

class Engine {
public:
    struct Options {
        std::filesystem::path resourceRoot;
        // The preferences file; empty keeps them in memory only.
        std::filesystem::path preferencesFile;
        std::uint64_t seed = 0;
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
    static ComponentRegistry& components() { return *current().m_components; }

private:
    static inline Engine* s_current = nullptr;

    std::unique_ptr<Time> m_time;
    std::unique_ptr<ComponentRegistry> m_components;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<Random> m_random;
    std::unique_ptr<World> m_world;
    std::unique_ptr<SceneManager> m_scenes;
};

} // namespace engine
