#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : m_world(&world), m_name(std::move(name)) {}

void GameObject::setActive(bool active) {
    if (active != m_activeSelf) {
        m_world->setObjectActive(*this, active);
    }
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    component->m_gameObject = this;
    component->m_type = &type;
    Component& attached = *component;
    m_components.push_back(std::move(component));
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
    return Engine::current().world().find(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = Engine::current().world().findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().world().findAllWithTag(tag);
}

} // namespace engine
