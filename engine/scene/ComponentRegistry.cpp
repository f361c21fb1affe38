/*
 * Maps names to component types that it points at but does not own, so each ComponentType must
 * outlive the registry.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine {

bool ComponentRegistry::add(const ComponentType& type) {
    // An existing entry stays as it is; comparing addresses tells a repeat from a clash.
    const auto [it, added] = m_types.try_emplace(type.name, &type);
    if (!added && it->second != &type) {
        Log::error("Component class {} is not registered: the name {} is taken by {}",
                   type.qualifiedName, type.name, it->second->qualifiedName);
        return false;
    }
    return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second;
}

} // namespace engine
