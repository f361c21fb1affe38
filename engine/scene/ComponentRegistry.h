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
    // Enters a class under its unqualified name, as scene files spell it. A name that another
    // class already holds is refused with an error and the first class keeps it: a game class
    // named like an engine class would otherwise replace it in every scene. Entering the same
    // class again changes nothing. Says whether the class is registered under its name.
    template <class T> bool add() { return add(componentType<T>()); }
    bool add(const ComponentType& type);
    const ComponentType* find(std::string_view name) const;

private:
    std::map<std::string, const ComponentType*, std::less<>> m_types;
};

} // namespace engine
