#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry&) {}

} // namespace game
