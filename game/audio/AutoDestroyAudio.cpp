/*
 * Makes a separate player object at start and keeps references to it, through which Play() and
 * destroy() act; both do nothing before start or once the player is gone.
 */
#include "game/audio/AutoDestroyAudio.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"

namespace game {

void AutoDestroyAudio::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("audioClip", audioClip);
}

void AutoDestroyAudio::visitOperations(engine::OperationVisitor& ops) {
    ops("Play", [this] { Play(); });
    ops("destroy", [this] { destroy(); });
}

void AutoDestroyAudio::start() {
    engine::GameObject& object = world().createObject("none");
    gameObjectAudio = engine::Ref<engine::GameObject>(&object);
    AutoDestroyAudioObject& player = object.addComponent<AutoDestroyAudioObject>();
    autoDestroyAudioObject = engine::Ref<AutoDestroyAudioObject>(&player);
    // The clip is handed over here and not again, so a later change to audioClip does not reach
    // the player. The call needs the audio source that the player's awake() adds; without it only
    // the name is set.
    player.setAudioSource(audioClip);
}

void AutoDestroyAudio::Play() {
    if (AutoDestroyAudioObject* player = autoDestroyAudioObject.get()) {
        player->Play();
    }
}

void AutoDestroyAudio::destroy() {
    if (engine::GameObject* object = gameObjectAudio.get()) {
        world().destroy(*object);
    }
}

} // namespace game
