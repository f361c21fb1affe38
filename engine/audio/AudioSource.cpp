/*
 * Turns a scene component's calls into requests to the AudioSystem service, passing the component
 * itself so that the system can tell whose sounds are meant. No playback state is kept here:
 * isPlaying() and time() ask the system on each call. Requests to start a sound pass mayPlay()
 * first, while stopping, pausing and queries go straight through.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

void AudioSource::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("clip", clip);
    fields("volume", volume);
    fields("pitch", pitch);
    fields("loop", loop);
    fields("mute", mute);
    fields("playOnAwake", playOnAwake);
}

void AudioSource::visitLiveState(LiveStateVisitor& live) const {
    Component::visitLiveState(live);
    live("isPlaying", isPlaying());
}

void AudioSource::visitOperations(OperationVisitor& ops) {
    Component::visitOperations(ops);
    // These callbacks hold a bare `this`, so they must not be called after the component is gone.
    ops("play", [this] { play(); });
    ops("stop", [this] { stop(); });
    ops("pause", [this] { pause(); });
    ops("unPause", [this] { unPause(); });
    // An event list can only name the clip, by its resource path.
    ops("playOneShot", [this](const std::string& path) {
        // A path that loads nothing ends here, so mayPlay() does not add its warning about a
        // missing clip.
        if (AssetRef<AudioClip> oneShot = service<Resources>().load<AudioClip>(path)) {
            playOneShot(std::move(oneShot));
        }
    });
}

void AudioSource::play() {
    if (mayPlay(clip)) {
        service<AudioSystem>().play(*this, clip, AudioSystem::Sound::Clip, 1);
    }
}

void AudioSource::stop() {
    service<AudioSystem>().stop(*this);
}

void AudioSource::pause() {
    service<AudioSystem>().setPaused(*this, true);
}

void AudioSource::unPause() {
    service<AudioSystem>().setPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    return service<AudioSystem>().isPlaying(*this);
}

float AudioSource::time() const {
    return service<AudioSystem>().time(*this);
}

void AudioSource::playOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
    if (mayPlay(oneShot)) {
        service<AudioSystem>().play(*this, oneShot, AudioSystem::Sound::OneShot, volumeScale);
    }
}

void AudioSource::onEnable() {
    // The clip is tested here as well as in mayPlay(), so that enabling a source without one logs
    // no warning.
    if (playOnAwake && clip) {
        play();
    }
}

// This ends one-shots too. Nothing is resumed on enabling again: with playOnAwake the clip starts
// from its beginning.
void AudioSource::onDisable() {
    stop();
}

// Logs the first reason found and no other, so a disabled source without a clip is reported as
// disabled.
bool AudioSource::mayPlay(const AssetRef<AudioClip>& what) const {
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on '{}' is disabled or its object inactive: it plays nothing",
                     gameObject().path());
        return false;
    }
    if (!what) {
        Log::warning("AudioSource on '{}' has no clip to play", gameObject().path());
        return false;
    }
    return true;
}

} // namespace engine
