/*
 * Plays sounds on a fixed set of OpenAL sources and takes each source back when its sound ends. A
 * voice is busy exactly while it holds a clip: start picks a voice, releases what it held, fills
 * it in and plays it, and release empties it again. Between starts, followSources passes the
 * owners' settings on to the mixer and releaseFinished frees the voices the mixer has stopped.
 * Owners are matched by id through a Ref, so a voice can outlast its audio source.
 */
#include "engine/audio/VoicePool.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

using Sound = AudioSystem::Sound;

// The voice playing the source's own clip, const or not as the pool is.
template <class Voices> auto* clipVoiceOf(Voices& voices, const AudioSource& owner) {
    auto found = std::find_if(voices.begin(), voices.end(), [&owner](const auto& voice) {
        return voice.busy() && voice.sound == Sound::Clip && voice.belongsTo(owner);
    });
    return found == voices.end() ? nullptr : &*found;
}

} // namespace

bool VoicePool::Voice::belongsTo(const AudioSource& source) const {
    return owner.id() == source.id();
}

ALint VoicePool::Voice::state() const {
    // A failed query leaves the variable untouched, so such a voice reads as stopped and
    // releaseFinished frees it.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

VoicePool::VoicePool(int count, SoundRecord& record) : m_record(record) {
    m_voices.reserve(std::size_t(count));
    for (int made = 0; made < count; ++made) {
        // Clears any earlier error, so that the check below speaks of alGenSources alone.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            Log::warning("Audio: the mixer gave {} voices of the {} asked for", made, count);
            break;
        }
        // Nothing in this game is placed in space: every voice sounds at the listener, whole.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0);
        m_voices.emplace_back().source = source;
    }
}

VoicePool::~VoicePool() {
    // OpenAL deletes sources in the current context, so the pool must go while its context is
    // still current.
    for (const Voice& voice : m_voices) {
        alDeleteSources(1, &voice.source);
    }
}

bool VoicePool::start(AudioSource& owner, std::string ownerPath, AssetRef<AudioClip> clip,
                      ALuint buffer, Sound sound, float volumeScale) {
    Voice* voice = voiceFor(owner, sound);
    if (voice == nullptr) {
        return false;
    }
    // Comes before the new values are filled in, because the record needs the old path and clip.
    // An idle voice records nothing here.
    release(*voice, SoundRecord::End::Replaced);
    voice->owner = owner;
    voice->ownerPath = std::move(ownerPath);
    voice->clip = std::move(clip);
    voice->sound = sound;
    voice->volumeScale = std::max(0.0f, volumeScale);
    voice->startOrder = ++m_starts;
    alSourcei(voice->source, AL_BUFFER, ALint(buffer));
    // The settings go to the mixer before play, so that the first samples already have the right
    // volume and pitch.
    follow(*voice, owner);
    alSourcePlay(voice->source);
    return true;
}

void VoicePool::stop(const AudioSource& owner) {
    for (Voice& voice : m_voices) {
        if (voice.busy() && voice.belongsTo(owner)) {
            release(voice, SoundRecord::End::Stopped);
        }
    }
}

void VoicePool::setPaused(const AudioSource& owner, bool paused) {
    for (Voice& voice : m_voices) {
        if (!voice.busy() || !voice.belongsTo(owner)) {
            continue;
        }
        const ALint state = voice.state();
        // Only a playing voice is paused and only a paused one resumed. Playing a stopped voice
        // would start its finished sound again.
        if (paused && state == AL_PLAYING) {
            alSourcePause(voice.source);
        } else if (!paused && state == AL_PAUSED) {
            alSourcePlay(voice.source);
        }
    }
}

bool VoicePool::isPlaying(const AudioSource& owner) const {
    const Voice* voice = clipVoiceOf(m_voices, owner);
    // A paused clip answers false, and one-shots are not considered.
    return voice != nullptr && voice->state() == AL_PLAYING;
}

float VoicePool::time(const AudioSource& owner) const {
    float seconds = 0;
    if (const Voice* voice = clipVoiceOf(m_voices, owner)) {
        alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    }
    return seconds;
}

void VoicePool::followSources() {
    for (Voice& voice : m_voices) {
        if (!voice.busy()) {
            continue;
        }
        if (const AudioSource* owner = voice.owner.get()) {
            follow(voice, *owner);
        } else {
            release(voice, SoundRecord::End::Stopped);
        }
    }
}

void VoicePool::releaseFinished() {
    for (Voice& voice : m_voices) {
        // A paused voice reports AL_PAUSED, so it keeps its sound and its place.
        if (voice.busy() && voice.state() == AL_STOPPED) {
            release(voice, SoundRecord::End::Finished);
        }
    }
}

int VoicePool::busyCount() const {
    return int(std::count_if(m_voices.begin(), m_voices.end(), std::mem_fn(&Voice::busy)));
}

VoicePool::Voice* VoicePool::voiceFor(const AudioSource& owner, Sound sound) {
    // A clip goes back to its owner's own voice first, then to an idle one, then to the oldest
    // one-shot's. The result is null when the voices are all busy with clips, or when the pool has
    // none.
    if (Voice* own = sound == Sound::Clip ? clipVoiceOf(m_voices, owner) : nullptr) {
        return own;
    }
    const auto idle =
        std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.busy(); });
    return idle != m_voices.end() ? &*idle : oldestOneShot();
}

VoicePool::Voice* VoicePool::oldestOneShot() {
    Voice* oldest = nullptr;
    for (Voice& voice : m_voices) {
        // Needs no busy check, since voiceFor comes here only when no voice is idle.
        if (voice.sound == Sound::OneShot && (!oldest || voice.startOrder < oldest->startOrder)) {
            oldest = &voice;
        }
    }
    return oldest;
}

void VoicePool::release(Voice& voice, SoundRecord::End end) {
    if (voice.busy()) {
        // Must run before the clip is reset below, as the name is read from it.
        m_record.stopped({std::move(voice.ownerPath), voice.clip->name(), end});
    }
    alSourceStop(voice.source);
    // Detaches the buffer, because OpenAL refuses to delete one that a source still holds. The
    // stop comes first, as a playing source's buffer cannot be changed.
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.owner.reset();
    voice.clip.reset();
    // No real setting is negative, so the next follow sees three differences and sends all three.
    voice.gain = -1;
    voice.pitch = -1;
    voice.looping = -1;
}

void VoicePool::follow(Voice& voice, const AudioSource& owner) {
    // The scale applies after the clamp: volume 1.5 at scale 0.5 gives 0.5, and volume 0.8 at
    // scale 2 gives 1.6.
    const float gain = owner.mute ? 0.0f : std::clamp(owner.volume, 0.0f, 1.0f) * voice.volumeScale;
    const float pitch = std::max(0.0f, owner.pitch);
    // A one-shot is not looped even if its source is, or it would not end by itself.
    const ALint looping = voice.sound == Sound::Clip && owner.loop ? AL_TRUE : AL_FALSE;
    if (gain != voice.gain) {
        alSourcef(voice.source, AL_GAIN, voice.gain = gain);
    }
    if (pitch != voice.pitch) {
        alSourcef(voice.source, AL_PITCH, voice.pitch = pitch);
    }
    if (looping != voice.looping) {
        alSourcei(voice.source, AL_LOOPING, voice.looping = looping);
    }
}

} // namespace engine
