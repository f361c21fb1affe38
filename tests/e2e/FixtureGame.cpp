// The game of the fixture app: the app's own main, with the Tally as its only game component.
#include "engine/scene/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "Tally.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<e2e::Tally>();
}

} // namespace game
