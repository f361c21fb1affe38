/*
 * Plays looping music from one audio source that survives scene loads, reached through the shared
 * instance. Every track change goes through playClip(), which swaps the clip and leaves starting
 * it to Play(). The field volume holds the level to return to, while the source's own volume moves
 * during a fade. The on or off choice is stored in the preferences and applied again in awake().
 */
#include "game/audio/MusicManager.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"

namespace game {

void MusicManager::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("tracks", tracks);
}

void MusicManager::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("isEnabled", isEnabled());
    live("isPlaying", isPlaying());
    live("volume", volume);
}

void MusicManager::visitOperations(engine::OperationVisitor& ops) {
    ops("Play", [this](float duration) { Play(duration); });
    ops("Stop", [this](float duration) { Stop(duration); });
    ops("setVolume", [this](float v) { setVolume(v); });
    ops("playDefaultTrack", [this](float duration) { playDefaultTrack(duration); });
    // An operation passes a single value, the index, so the track starts without a fade.
    ops("playTrack", [this](int index) { playTrack(index, 0); });
    ops("mute", [this](bool muted) { mute(muted); });
    ops("enabled", [this](bool on) { enabled(on); });
}

void MusicManager::awake() {
    if (instance) {
        // A second manager removes itself with its object, and the first goes on playing.
        if (instance.get() != this) {
            world().destroy(gameObject());
        }
        return;
    }
    instance = engine::Ref<MusicManager>(this);
    world().dontDestroyOnLoad(gameObject());
    engine::AudioSource* source = gameObject().getComponent<engine::AudioSource>();
    if (source == nullptr) {
        engine::Log::error("Require a AudioSource component");
        // The instance stays set with an empty sound, which the other methods test for.
        return;
    }
    sound = engine::Ref<engine::AudioSource>(source);
    defaultTrack = source->clip;
    source->loop = true;
    if (source->playOnAwake && source->isActiveAndEnabled() && !source->isPlaying()) {
        source->play();
    }
    volume = source->volume;
    // With nothing stored the default of 1 leaves the music on.
    source->setEnabled(engine::Engine::prefs().getInt(MUSIC_KEY, 1) == 1);
}

void MusicManager::Play(float duration) {
    engine::AudioSource* source = sound.get();
    // Music already playing is left alone, so repeated calls do not restart it.
    if (source == nullptr || !source->isActiveAndEnabled() || source->isPlaying()) {
        return;
    }
    if (duration == 0) {
        source->play();
    } else {
        startSequence("fadePlay", fadePlay(duration));
    }
}

void MusicManager::Stop(float duration) {
    engine::AudioSource* source = sound.get();
    if (source == nullptr || !source->isPlaying()) {
        return;
    }
    if (duration == 0) {
        source->stop();
    } else {
        startSequence("fadeStop", fadeStop(duration));
    }
}

engine::Sequence MusicManager::fadePlay(float duration) {
    float t = 0;
    const float endVolume = sound->volume;
    sound->play();
    while (duration > t) {
        t += engine::Engine::time().deltaTime();
        sound->volume = (t / duration) * endVolume;
        co_await engine::nextFrame();
    }
    // The last frame can carry t past the duration, and setVolume() may have been called
    // meanwhile; this settles both.
    sound->volume = volume;
}

engine::Sequence MusicManager::fadeStop(float duration) {
    float t = 0;
    const float startVolume = sound->volume;
    while (duration > t) {
        t += engine::Engine::time().deltaTime();
        sound->volume = startVolume - startVolume * (t / duration);
        co_await engine::nextFrame();
    }
    sound->stop();
    // Restored only after the stop, so it is not heard. Without it the next fadePlay() would take
    // the faded level, near 0, as its end volume.
    sound->volume = volume;
}

void MusicManager::setVolume(float newVolume) {
    if (engine::AudioSource* source = sound.get()) {
        source->volume = newVolume;
    }
    volume = newVolume;
}

void MusicManager::playDefaultTrack(float duration) {
    playClip(defaultTrack, duration);
}

void MusicManager::playClip(const Clip& clip, float duration) {
    engine::AudioSource* source = sound.get();
    if (source == nullptr) {
        return;
    }
    // A source given another clip stops the one it played, as the mobile platforms' do.
    if (source->clip != clip) {
        // Stopping also lets Play() go ahead, since it returns while the source is playing.
        source->stop();
        source->clip = clip;
    }
    Play(duration);
}

// An index outside the list gives the default track: with three tracks, 2 is the last of them and
// 3 is the default. The sign is tested before the cast, which would turn a negative index into a
// huge one.
const MusicManager::Clip& MusicManager::trackClip(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tracks.size()
               ? tracks[static_cast<std::size_t>(index)]
               : defaultTrack;
}

void MusicManager::playTrack(int index, float duration) {
    if (index < 0) {
        engine::Log::error("MusicManager: there is no track {}; tracks run from 0 to {}", index,
                           totalTracks() - 1);
        return;
    }
    playClip(trackClip(index), duration);
}

bool MusicManager::holdsTrack(int index) const {
    const engine::AudioSource* source = sound.get();
    // Tells which clip is loaded, whether or not it is playing. An index past the end is compared
    // with the default track, matching what playTrack() would load.
    return source != nullptr && index >= 0 && source->clip == trackClip(index);
}

void MusicManager::mute(bool muted) {
    if (engine::AudioSource* source = sound.get()) {
        // Muting leaves the playback and the stored setting as they are.
        source->mute = muted;
    }
}

void MusicManager::enabled(bool on) {
    // Stored before the source is looked up, so the choice is kept even without one.
    engine::Engine::prefs().setInt(MUSIC_KEY, on ? 1 : 0);
    engine::AudioSource* source = sound.get();
    if (source == nullptr) {
        return;
    }
    source->setEnabled(on);
    if (on && !source->isPlaying()) {
        source->play();
    }
}

bool MusicManager::isEnabled() const {
    const engine::AudioSource* source = sound.get();
    // Reads the source rather than the preference, so it is false without a source.
    return source != nullptr && source->enabled();
}

bool MusicManager::isPlaying() const {
    const engine::AudioSource* source = sound.get();
    return source != nullptr && source->isPlaying();
}

} // namespace game
