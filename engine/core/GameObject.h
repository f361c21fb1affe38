// A scene object: a name, a tag, a layer, an active flag, a transform and components. The
// world owns it; game code keeps Ref<GameObject> handles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

// Only declared at this point: Transform.h is included below, ahead of the templates that walk the
// hierarchy.
class Transform;
class World;

// The constructor is private, so objects are made through World, a friend. The class is final, and
// behaviour is added by attaching components.
class GameObject final : public Object {
public:
    const std::string& name() const { return m_name; }
    // Object names from the root down to this one, joined by '/' ("Machine/Holes/hole-3"), as
    // logs, sound records and the automation driver name an object.
    std::string path() const;
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    // A stored flag, not worked out from the ancestors on each call.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);

    // Dereferences a pointer that starts out null, so the transform must be set before this or
    // path() is called.
    Transform& transform() const { return *m_transform; }
    World& world() const { return *m_world; }

    // T may be a base class: the match is by dynamic_cast, and the first one in order of
    // attachment wins.
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Adds what the class requires first, when it is not already there.
    template <class T> T& addComponent();
    // For a type known only at run time. Returns null, with an error logged, when the type has no
    // create function.
    Component* addComponent(const ComponentType& type);

    // The scene object of that name, among active ones, in hierarchy order.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    // Its addRequired callback calls the private template of the same name below.
    template <class T> friend const ComponentType& componentType();
    GameObject(World& world, std::string name);

    // Both addComponent overloads end here, after the requirements are in place.
    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    template <class Tuple, std::size_t... I> void addRequired(std::index_sequence<I...>);

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_survivesSceneChange = false;
    std::size_t m_worldIndex = 0;
    Transform* m_transform = nullptr;
    // Owns the components in order of attachment. Growth moves the pointers and not the
    // components, so a T* from getComponent survives later additions.
    std::vector<std::unique_ptr<Component>> m_components;
};

// --- templates ---

template <class T> T* GameObject::getComponent() const {
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class Tuple, std::size_t... I> void GameObject::addRequired(std::index_sequence<I...>) {
    (
        [this] {
            using R = std::tuple_element_t<I, Tuple>;
            // Runs once per type in the tuple, from left to right. A component derived from R
            // counts as R. A missing one is added through addComponent, which brings in its own
            // requirements first. Requirements must not form a circle: a class is attached only
            // after everything it needs, so two classes requiring each other would recurse without
            // end.
            if (getComponent<R>() == nullptr) {
                addComponent<R>();
            }
        }(),
        ...);
}

template <class T> T& GameObject::addComponent() {
    using Required = typename RequiredComponentsOf<T>::type;
    // With an empty requirement tuple this expands to nothing.
    addRequired<Required>(std::make_index_sequence<std::tuple_size_v<Required>>{});
    return static_cast<T&>(attach(std::make_unique<T>(), componentType<T>()));
}

template <class T> const ComponentType& componentType() {
    // One description per class, built on first use. Components keep a pointer to it in m_type, so
    // it must be static and not a temporary.
    static const ComponentType type = [] {
        ComponentType t;
        t.qualifiedName = qualifiedTypeName(typeid(T).name());
        t.name = unqualifiedTypeName(typeid(T).name());
        // An abstract class, or one without a default constructor, gets no create function, which
        // is what the run-time addComponent tests for.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            t.create = []() -> std::unique_ptr<Component> {
                return std::make_unique<T>();
            };
        }
        // True for classes derived from T as well.
        t.isInstance = [](const Component& c) {
            return dynamic_cast<const T*>(&c) != nullptr;
        };
        // Lets code holding only a ComponentType reach the requirement list, which exists only as
        // a template argument.
        t.addRequired = [](GameObject& object) {
            using Required = typename RequiredComponentsOf<T>::type;
            object.addRequired<Required>(std::make_index_sequence<std::tuple_size_v<Required>>{});
        };
        return t;
    }();
    return type;
}

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    // Applies to the starting object too, so an inactive one yields null even if it has the
    // component itself, unlike getComponent. It also cuts off the whole branch below an inactive
    // child.
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    // Each child's whole branch is searched before its next sibling. If A has children B and D,
    // and B has child C, the order is A, B, C, D.
    for (Transform* child : m_transform->children()) {
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) {
        return found;
    }
    found = getComponents<T>();
    for (Transform* child : m_transform->children()) {
        // Every level returns its own vector, which the caller appends, so results keep the same
        // depth-first order as the single search.
        for (T* each : child->gameObject().getComponentsInChildren<T>(includeInactive)) {
            found.push_back(each);
        }
    }
    return found;
}

template <class T> T* GameObject::getComponentInParent() const {
    // Active flags are not consulted on the way up, and a root's null parent ends the walk.
    for (const Transform* t = m_transform; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
