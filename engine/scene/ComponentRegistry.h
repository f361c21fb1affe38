// The component classes a scene file may name, filled by one registration function per
// module (the engine's, the game's), called by the app at start.
#pragma once

#include "engine/core/GameObject.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry {
public:
    template <class T> void add() { m_types[componentType<T>().name] = &componentType<T>(); }
    const ComponentType* find(std::string_view name) const;

private:
    std::map<std::string, const ComponentType*, std::less<>> m_types;
};

// The engine's own components.
void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
