#include "game/audio/SceneMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/audio/MusicManager.h"

namespace game {

void SceneMusic::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("track", track);
    fields("fade", fade);
    fields("sceneMusic", sceneMusic);
}

void SceneMusic::start() {
    if (!MusicManager::instance) {
        engine::Log::warning("SceneMusic on '{}': there is no MusicManager", gameObject().path());
        return;
    }
    startSequence("switchTrack", switchTrack());
}

// Every frame, as the button may be pressed while the scene runs; a muted source keeps its
// place in the tune.
void SceneMusic::update() {
    const MusicManager* music = MusicManager::instance.get();
    if (music == nullptr) {
        return;
    }
    const bool muted = !music->isEnabled();
    for (const engine::Ref<engine::AudioSource>& source : sceneMusic) {
        if (source) {
            source->mute = muted;
        }
    }
}

engine::Sequence SceneMusic::switchTrack() {
    engine::Ref<MusicManager> music = MusicManager::instance;
    if (track >= 0 && music->holdsTrack(track) && music->isPlaying()) {
        co_return;
    }
    // A track given while the old one fades out would be stopped by that fade's end.
    music->Stop(fade);
    co_await engine::waitUntil([music] { return !music || !music->isPlaying(); });
    if (track >= 0 && music) {
        music->playTrack(track, fade);
    }
}

} // namespace game
