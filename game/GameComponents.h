// The game's components, registered so that scene files can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry);

} // namespace game
