/*
 * Adds an audio source on waking, takes a clip, and after Play() checks each update whether the
 * sound has ended.
 */
#include "game/audio/AutoDestroyAudioObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void AutoDestroyAudioObject::awake() {
    audioSource =
        engine::Ref<engine::AudioSource>(gameObject().addComponent<engine::AudioSource>());
}

void AutoDestroyAudioObject::setAudioSource(engine::AssetRef<engine::AudioClip> clip) {
    // The name is read first, because the clip is moved into the source below.
    gameObject().setName(clip ? clip->name() : "none");
    if (engine::AudioSource* source = audioSource.get()) {
        source->clip = std::move(clip);
    }
}

void AutoDestroyAudioObject::Play() {
    if (engine::AudioSource* source = audioSource.get()) {
        source->play();
    }
    // Set even without a source, so that update() still removes the object. Until then a silent
    // object is kept.
    m_isPlay = true;
}

void AutoDestroyAudioObject::update() {
    const engine::AudioSource* source = audioSource.get();
    if (m_isPlay && (source == nullptr || !source->isPlaying())) {
        world().destroy(gameObject());
    }
}

} // namespace game
