// The engine's own component classes, entered in the registry that scene files name them by.
#pragma once

namespace engine {

class ComponentRegistry;

void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
