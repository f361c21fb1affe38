/*
 * Gives minigame controllers a common start and a way to play clips: start() finds the audio
 * source on its own object, then hands over to Init(), which can also be called by name, like
 * Restart() and Exit().
 */
#include "game/minigame/MinigameBaseController.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"

namespace game {

void MinigameBaseController::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("screenPanel", screenPanel);
    fields("minigamePanel", minigamePanel);
}

void MinigameBaseController::visitOperations(engine::OperationVisitor& ops) {
    ops("Init", [this] { Init(); });
    ops("Restart", [this] { Restart(); });
    ops("Exit", [this] { Exit(); });
}

void MinigameBaseController::start() {
    audioSource =
        engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
    // Source and flag are both set before Init(), which can therefore rely on them.
    startFunctionRun = true;
    Init();
}

float MinigameBaseController::playAudioClip(engine::AssetRef<engine::AudioClip> clip) {
    if (!audioSource || !clip) {
        engine::Log::error("{} on '{}' has no audio source or no clip to play", type().name,
                           gameObject().path());
        return 0;
    }
    // Returns the clip's length in case a caller wants to wait for it; 0 means nothing was played.
    audioSource->clip = clip;
    audioSource->play();
    return clip->length();
}

} // namespace game
