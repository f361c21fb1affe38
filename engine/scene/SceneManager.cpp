#include "engine/scene/SceneManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <array>
#include <chrono>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace engine {

using json = nlohmann::json;

namespace {

constexpr std::array<std::string_view, 1> kImages{".png"};
constexpr std::array<std::string_view, 2> kSounds{".wav", ".ogg"};

void collectNamed(const json& node, const Resources& resources,
                  std::span<const std::string_view> extensions, std::set<std::string>& found) {
    if (node.is_structured()) {
        for (const json& child : node) {
            collectNamed(child, resources, extensions, found);
        }
    } else if (node.is_string()) {
        const std::string& text = node.get_ref<const std::string&>();
        // Any other text (names, tags, colours) names nothing, without a word: a path the
        // resources would refuse is for the field that really loads it to report.
        if (resources.contains(text, extensions)) {
            found.insert(text);
        }
    }
}

// Every string in a scene file that names a resource of these kinds: the pictures and sounds
// its components will load, which are most of the time a scene takes to load, and can be
// decoded side by side.
std::vector<std::string> namedIn(const json& document, const Resources& resources,
                                 std::span<const std::string_view> extensions) {
    std::set<std::string> found;
    collectNamed(document, resources, extensions, found);
    return {found.begin(), found.end()};
}

} // namespace

SceneManager::SceneManager(World& world, Resources& resources, const ComponentRegistry& registry)
    : m_world(world), m_resources(resources), m_registry(registry) {}

bool SceneManager::loadSceneList() {
    constexpr std::string_view kListPath = "scenes/scenes";
    const auto text = m_resources.loadText(kListPath);
    if (!text) {
        Log::error("The scene list '{}': {}", kListPath, text.error());
        return false;
    }
    try {
        const json list = json::parse(*text, nullptr, true, true);
        std::vector<SceneInfo> scenes;
        for (const json& entry : list.at("scenes")) {
            SceneInfo info;
            info.index = static_cast<int>(scenes.size());
            info.name = entry.at("name").get<std::string>();
            info.file = entry.at("file").get<std::string>();
            scenes.push_back(std::move(info));
        }
        m_scenes = std::move(scenes);
        return true;
    } catch (const json::exception& e) {
        Log::error("The scene list '{}' is malformed: {}", kListPath, e.what());
        return false;
    }
}

const SceneInfo* SceneManager::sceneAt(int index) const {
    return index >= 0 && index < sceneCount() ? &m_scenes[static_cast<std::size_t>(index)]
                                              : nullptr;
}

const SceneInfo* SceneManager::sceneNamed(std::string_view name) const {
    for (const SceneInfo& scene : m_scenes) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

void SceneManager::request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> operation) {
    Pending pending{*scene, std::move(operation), {}};
    if (pending.operation) {
        pending.parsed =
            std::async(std::launch::async, [this, info = *scene] { return read(info); });
    }
    m_pending.push_back(std::move(pending));
}

void SceneManager::loadScene(int index) {
    if (const SceneInfo* scene = sceneAt(index)) {
        request(scene, nullptr);
    } else {
        Log::error("Scene {} is not in the scene list ({} scenes)", index, sceneCount());
    }
}

void SceneManager::loadScene(std::string_view name) {
    if (const SceneInfo* scene = sceneNamed(name)) {
        request(scene, nullptr);
    } else {
        Log::error("Scene '{}' is not in the scene list", name);
    }
}

std::shared_ptr<const AsyncOperation> SceneManager::loadSceneAsync(int index) {
    auto operation = std::make_shared<AsyncOperation>();
    if (const SceneInfo* scene = sceneAt(index)) {
        request(scene, operation);
    } else {
        Log::error("Scene {} is not in the scene list ({} scenes)", index, sceneCount());
        operation->m_failed = true;
    }
    return operation;
}

std::shared_ptr<const AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    if (const SceneInfo* scene = sceneNamed(name)) {
        request(scene, operation);
    } else {
        Log::error("Scene '{}' is not in the scene list", name);
        operation->m_failed = true;
    }
    return operation;
}

SceneFile::Parsed SceneManager::read(const SceneInfo& scene) const {
    const auto text = m_resources.loadText(scene.file);
    if (!text) {
        return SceneFile::Refused{
            fmt::format("Scene file '{}' of scene '{}': {}", scene.file, scene.name, text.error())};
    }
    return SceneFile::parse(*text, scene.file);
}

void SceneManager::applyPendingLoads() {
    // Loads happen in the order asked; an asynchronous one still parsing holds back the
    // ones after it.
    while (!m_pending.empty()) {
        Pending& next = m_pending.front();
        if (next.operation &&
            next.parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        Pending pending = std::move(next);
        m_pending.erase(m_pending.begin());
        const SceneFile::Parsed parsed =
            pending.operation ? pending.parsed.get() : read(pending.scene);
        const bool loaded = commit(pending.scene, parsed);
        if (pending.operation) {
            pending.operation->m_done = loaded;
            pending.operation->m_failed = !loaded;
        }
    }
}

bool SceneManager::loadNow(const SceneInfo& scene) {
    return commit(scene, read(scene));
}

bool SceneManager::commit(const SceneInfo& scene, const SceneFile::Parsed& parsed) {
    if (const auto* refused = std::get_if<SceneFile::Refused>(&parsed)) {
        Log::error("{}", refused->message);
        return false;
    }
    const json& document = std::get<json>(parsed);
    m_resources.preload<Texture>(namedIn(document, m_resources, kImages));
    m_resources.preload<AudioClip>(namedIn(document, m_resources, kSounds));
    {
        World::LifecycleBatch batch(m_world);
        std::vector<Ref<GameObject>> previous;
        for (Transform* root : m_world.roots()) {
            if (!m_world.survivesSceneChange(root->gameObject())) {
                previous.emplace_back(root->gameObject());
            }
        }
        auto made = SceneFile::instantiate(document, scene.file, m_world, m_registry, m_resources);
        if (const auto* refused = std::get_if<SceneFile::Refused>(&made)) {
            Log::error("{}", refused->message);
            return false;
        }
        // The old scene goes only once the new one is known to be whole.
        for (const Ref<GameObject>& old : previous) {
            if (GameObject* object = old.get()) {
                m_world.destroyImmediate(*object);
            }
        }
        m_active = scene;
    }
    Log::info("Loaded scene '{}' ({})", scene.name, scene.index);
    sceneLoaded(m_active);
    return true;
}

} // namespace engine
