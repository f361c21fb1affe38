#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/common/AnimateGameObject.h"
#include "game/common/AnimateUI.h"
#include "game/minigame/DanceSounds.h"
#include "game/minigame/GameControllerMgRirovido.h"
#include "game/minigame/Gashapon.h"
#include "game/touch/TouchHandler.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<AnimateGameObject>();
    registry.add<AnimateUI>();
    registry.add<TouchHandler>();
    registry.add<DanceSounds>();
    registry.add<Gashapon>();
    registry.add<GameControllerMgRirovido>();
}

} // namespace game
