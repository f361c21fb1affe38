// Owns every scene object, keeps the hierarchy's roots in order, runs the component
// lifecycle and the per-frame steps, and carries out deferred destruction.
#pragma once

#include "engine/core/FrameLists.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/sequence/SequenceScheduler.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

class World {
public:
    explicit World(const Time& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& createObject(std::string name = "GameObject");

    // Deferred to the end of the frame: the object stays usable until then, and its
    // handles turn to none once it is gone. Destroying an object destroys its children.
    void destroy(Object& object);
    // At once; for the engine's own use (scene unloading, refused scene files, teardown).
    void destroyImmediate(Object& object);
    void flushDestroys();

    // A copy of an object tree with its components and their scene fields. References
    // inside the copied tree point to the copies; references outside are kept.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    // Only a root object can survive; asking for any other logs a warning.
    void dontDestroyOnLoad(GameObject& object);
    bool survivesSceneChange(const GameObject& object) const {
        return object.m_survivesSceneChange;
    }
    // Destroys at once every root that is not marked to survive, with their children.
    void destroySceneObjects();

    // Objects in hierarchy order: roots in order, each followed by its descendants.
    template <class Visit> void forEachObject(Visit&& visit) const;
    GameObject* find(std::string_view name) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<Transform*>& roots() const { return m_roots; }
    std::size_t objectCount() const { return m_objects.size(); }

    // Holds back awake and enable calls until the batch ends, so that a scene file or a
    // copy is complete, references set, before any of its components runs.
    class LifecycleBatch {
    public:
        explicit LifecycleBatch(World& world);
        ~LifecycleBatch();
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;

    private:
        World& m_world;
    };

    FrameLists& frameLists() { return m_frameLists; }
    SequenceScheduler& sequences() { return m_sequences; }
    const Time& time() const { return m_time; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;

    void componentAttached(Component& component);
    void setComponentEnabled(Component& component, bool enabled);
    void setObjectActive(GameObject& object, bool active);
    void refreshHierarchyActivity(GameObject& object);
    void goLive(Component& component);
    void goDead(Component& component);
    void wake(GameObject& object);
    void rootAdded(Transform& transform);
    void rootRemoved(Transform& transform);

    void destroyObjectNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void retire(GameObject& object);

    template <class Visit> static void forEachObjectBelow(GameObject& object, Visit&& visit);
    GameObject& copyTree(const GameObject& original, Transform* parent,
                         std::vector<std::pair<const Object*, Object*>>& copies);
    void copyFields(const std::vector<std::pair<const Object*, Object*>>& copies);

    const Time& m_time;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    std::vector<ObjectId> m_destroyQueue;
    FrameLists m_frameLists;
    SequenceScheduler m_sequences;
    int m_batchDepth = 0;
    std::vector<ObjectId> m_batchedWakes;
    bool m_tearingDown = false;
};

template <class Visit> void World::forEachObject(Visit&& visit) const {
    auto walk = [&](auto&& self, const Transform* t) -> void {
        visit(t->gameObject());
        for (const Transform* child : t->children()) {
            self(self, child);
        }
    };
    for (const Transform* root : m_roots) {
        walk(walk, root);
    }
}

template <class Visit> void World::forEachObjectBelow(GameObject& object, Visit&& visit) {
    const ObjectId id = object.id();
    visit(object);
    auto* still = static_cast<GameObject*>(ObjectTable::get(id));
    if (still == nullptr) {
        return;
    }
    std::vector<ObjectId> children;
    for (const Transform* child : still->transform().children()) {
        children.push_back(child->gameObject().id());
    }
    for (ObjectId childId : children) {
        if (auto* child = static_cast<GameObject*>(ObjectTable::get(childId))) {
            forEachObjectBelow(*child, visit);
        }
    }
}

} // namespace engine
