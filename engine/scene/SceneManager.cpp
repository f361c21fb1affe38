/*
 * Queues scene loads and swaps the world's objects when applyPendingLoads or loadNow runs. A
 * request finds its scene in m_scenes, so loadSceneList has to succeed first, and is queued with a
 * ScenePreparation that reads the file. Queued and immediate loads both end in commit, which makes
 * the new objects before destroying the old. A preparation begun early waits in m_prepared until a
 * load of the same scene takes it or a commit drops it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

using json = nlohmann::json;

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
        // The last two arguments make parse throw on bad input, which the handler below turns into
        // a logged false, and let the file hold comments.
        const json list = json::parse(*text, nullptr, true, true);
        std::vector<SceneInfo> scenes;
        for (const json& entry : list.at("scenes")) {
            SceneInfo info;
            info.index = static_cast<int>(scenes.size());
            info.name = entry.at("name").get<std::string>();
            info.file = entry.at("file").get<std::string>();
            scenes.push_back(std::move(info));
        }
        // Replaced only once every entry has been read, so a malformed file leaves the earlier
        // list as it was. Pointers that sceneAt and sceneNamed gave into that list do not survive
        // this.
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
    // Of two scenes with the same name the earlier wins; the later is reachable by index alone.
    for (const SceneInfo& scene : m_scenes) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

void SceneManager::request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> operation) {
    const bool onWorker = operation != nullptr;
    m_pending.push_back(Pending{std::move(operation), preparationOf(*scene, onWorker)});
}

ScenePreparation SceneManager::preparationOf(const SceneInfo& scene, bool onWorker) {
    if (m_prepared && m_prepared->scene().index == scene.index) {
        ScenePreparation prepared = std::move(*m_prepared);
        // A moved-from preparation still counts as a value in the optional, so without the reset
        // the next load of this scene would pick up one whose result is gone.
        m_prepared.reset();
        return prepared;
    }
    return onWorker ? ScenePreparation::begin(scene, m_resources)
                    : ScenePreparation::deferred(scene, m_resources);
}

void SceneManager::prepareScene(std::string_view name) {
    const SceneInfo* scene = sceneNamed(name);
    // Asking again for the same scene keeps the work under way. For another scene, replacing the
    // old preparation waits for its worker, as a std::async future does when destroyed.
    if (scene && (!m_prepared || m_prepared->scene().index != scene->index)) {
        m_prepared.emplace(ScenePreparation::begin(*scene, m_resources));
    }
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

void SceneManager::applyPendingLoads() {
    // Loads happen in the order asked; an asynchronous one still being prepared holds back the
    // ones after it.
    while (!m_pending.empty()) {
        Pending& next = m_pending.front();
        // A synchronous load is not held back: take, below, does its work on this thread or waits
        // for what is left.
        if (next.operation && !next.preparation.ready()) {
            return;
        }
        // Taken off the queue before commit, since a sceneLoaded handler may request another scene
        // and grow m_pending, which would invalidate the reference. This same loop then reaches
        // that request.
        Pending pending = std::move(next);
        m_pending.erase(m_pending.begin());
        const SceneInfo scene = pending.preparation.scene();
        const bool loaded = commit(scene, pending.preparation.take());
        if (pending.operation) {
            pending.operation->m_done = loaded;
            pending.operation->m_failed = !loaded;
        }
    }
}

bool SceneManager::loadNow(const SceneInfo& scene) {
    return loadNow(preparationOf(scene, false));
}

bool SceneManager::loadNow(ScenePreparation preparation) {
    const SceneInfo scene = preparation.scene();
    return commit(scene, preparation.take());
}

bool SceneManager::commit(const SceneInfo& scene, const SceneFile::Parsed& parsed) {
    // What was prepared for another scene waits for a change that is not coming.
    m_prepared.reset();
    if (const auto* refused = std::get_if<SceneFile::Refused>(&parsed)) {
        Log::error("{}", refused->message);
        return false;
    }
    const json& document = std::get<json>(parsed);
    {
        World::LifecycleBatch batch(m_world);
        // Gathered before the new objects exist, so that every root found here belongs to the old
        // scene. Refs are held because destroying one object may take another with it.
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
        // Set before the batch closes, so whatever its end runs already sees the new scene as
        // active; a refused load leaves the old value.
        m_active = scene;
    }
    Log::info("Loaded scene '{}' ({})", scene.name, scene.index);
    sceneLoaded(m_active);
    return true;
}

} // namespace engine
