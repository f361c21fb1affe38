// The app's scene list and scene changes. A load replaces every object not marked to survive
// with the objects of the scene file; it happens at the end of the frame that asks for it.
// An asynchronous load reads and parses the file, and decodes the pictures and sounds it names,
// on a worker thread, and makes the objects at the end of the first frame after that is done.
// A synchronous load may be prepared the same way ahead of time (`prepareScene`).
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/SceneInfo.h"
#include "engine/scene/ScenePreparation.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class Resources;
class World;

class AsyncOperation {
public:
    bool isDone() const { return m_done; }
    // Set when the scene could not be loaded; such an operation never completes.
    bool failed() const { return m_failed; }

private:
    friend class SceneManager;
    bool m_done = false;
    bool m_failed = false;
};

class SceneManager {
public:
    SceneManager(World& world, Resources& resources, const ComponentRegistry& registry);

    // Reads "scenes/scenes.json": {"scenes": [{"name": ..., "file": ...}, ...]}, index by
    // position. Returns false, having logged why, when it is missing or malformed.
    bool loadSceneList();
    int sceneCount() const { return static_cast<int>(m_scenes.size()); }
    const SceneInfo* sceneAt(int index) const;
    const SceneInfo* sceneNamed(std::string_view name) const;

    // A name or index the list lacks is logged and loads nothing.
    void loadScene(int index);
    void loadScene(std::string_view name);
    // Never null: an operation for a scene the list lacks fails and is never done.
    std::shared_ptr<const AsyncOperation> loadSceneAsync(int index);
    std::shared_ptr<const AsyncOperation> loadSceneAsync(std::string_view name);
    // Starts reading the scene and decoding what it names on a worker, for the next load of it,
    // which then makes its objects without waiting for the decoding (or for only what is
    // left). The load is asked for as ever; one of another scene drops the preparation. A name
    // the list lacks prepares nothing, without a word: the load asked for next says so.
    void prepareScene(std::string_view name);
    // The preparation waiting for its load; none when there is none.
    const ScenePreparation* preparation() const { return m_prepared ? &*m_prepared : nullptr; }

    // The scene loaded last; index -1 and an empty name before the first load.
    const SceneInfo& activeScene() const { return m_active; }

    // Raised after a scene's objects are made and awake.
    Event<const SceneInfo&> sceneLoaded;

    // The frame's end: carries out the loads asked for, in order.
    void applyPendingLoads();
    // Loads a scene at once; for the host's first scene and for tests.
    bool loadNow(const SceneInfo& scene);
    // Loads at once the scene `preparation` was begun for, with what it made.
    bool loadNow(ScenePreparation preparation);

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation; // none for a synchronous load
        ScenePreparation preparation;
    };

    // The preparation of `scene` begun ahead, or a new one: on a worker, or deferred to the
    // frame that makes the scene.
    ScenePreparation preparationOf(const SceneInfo& scene, bool onWorker);
    bool commit(const SceneInfo& scene, const SceneFile::Parsed& parsed);
    void request(const SceneInfo* scene, std::shared_ptr<AsyncOperation> operation);

    World& m_world;
    Resources& m_resources;
    const ComponentRegistry& m_registry;
    std::vector<SceneInfo> m_scenes;
    std::vector<Pending> m_pending;
    std::optional<ScenePreparation> m_prepared;
    SceneInfo m_active;
};

} // namespace engine
