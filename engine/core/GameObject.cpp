/*
 * Covers the parts of a scene object that need its world or transform: naming its path, switching
 * it on or off, attaching components and looking objects up. The static lookups all go to the
 * World service.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Service.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

std::string GameObject::path() const {
    std::string path = m_name;
    // Built from the leaf upwards: "hole-3", then "Holes/hole-3", then "Machine/Holes/hole-3".
    for (const Transform* above = transform().parent(); above != nullptr; above = above->parent()) {
        path = above->gameObject().name() + "/" + path;
    }
    return path;
}

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

void GameObject::setActive(bool active) {
    // Neither active flag is written here; the change is left to the world.
    if (active != m_activeSelf) {
        m_world->setObjectActive(*this, active);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    component->m_gameObject = this;
    component->m_type = &type;
    // Taken before the move empties the pointer; the component itself stays put on the heap.
    Component& attached = *component;
    m_components.push_back(std::move(component));
    // Comes last, so the world sees a component that already knows its object and type.
    m_world->componentAttached(attached);
    return attached;
}

Component* GameObject::addComponent(const ComponentType& type) {
    if (type.create == nullptr) {
        Log::error("Component '{}' is abstract and cannot be added to '{}'", type.name, m_name);
        return nullptr;
    }
    type.addRequired(*this);
    return &attach(type.create(), type);
}

GameObject* GameObject::find(std::string_view name) {
    return service<World>().find(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = service<World>().findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return service<World>().findAllWithTag(tag);
}

} // namespace engine
