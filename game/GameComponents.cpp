#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AutoDestroyAudio.h"
#include "game/audio/AutoDestroyAudioObject.h"
#include "game/audio/MusicButton.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SceneMusic.h"
#include "game/common/AnimateGameObject.h"
#include "game/common/AnimateUI.h"
#include "game/localisation/LanguageButton.h"
#include "game/localisation/LocalisedVoice.h"
#include "game/localisation/MultilanguageManager.h"
#include "game/localisation/MultilanguageText.h"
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
    registry.add<MultilanguageManager>();
    registry.add<MultilanguageText>();
    registry.add<LanguageButton>();
    registry.add<LocalisedVoice>();
    registry.add<MusicManager>();
    registry.add<SceneMusic>();
    registry.add<MusicButton>();
    registry.add<AutoDestroyAudio>();
    registry.add<AutoDestroyAudioObject>();
}

} // namespace game
