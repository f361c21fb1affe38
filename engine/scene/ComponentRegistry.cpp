#include "engine/scene/ComponentRegistry.h"

namespace engine {

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = m_types.find(name);
    return it == m_types.end() ? nullptr : it->second;
}

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Transform>();
}

} // namespace engine
