// The mixer's sources, a fixed number made once, lent to audio sources one sound at a time.
// When every voice is busy the oldest one-shot gives way; a source's own clip never does.
// Every sound that ends, whatever ends it, goes in the sound record.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundRecord.h"
#include "engine/core/Ref.h"

#include <AL/al.h>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioSource;

class VoicePool {
public:
    // Needs a current context; makes fewer voices when the mixer runs out of sources.
    VoicePool(int count, SoundRecord& record);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // A source's own clip restarts on the voice it already has. False when no voice is free
    // and no one-shot can give way.
    bool start(AudioSource& owner, std::string ownerPath, AssetRef<AudioClip> clip, ALuint buffer,
               AudioSystem::Sound sound, float volumeScale);
    void stop(const AudioSource& owner);
    void setPaused(const AudioSource& owner, bool paused);
    bool isPlaying(const AudioSource& owner) const;
    float time(const AudioSource& owner) const;

    // Voices take up their sources' current volume, pitch and looping; those of sources that
    // are gone stop.
    void followSources();
    // Frees the voices whose sound has played to its end.
    void releaseFinished();
    int busyCount() const;

private:
    struct Voice {
        ALuint source = 0;
        Ref<AudioSource> owner;
        std::string ownerPath;    // still there for the record when the owner is gone
        AssetRef<AudioClip> clip; // set while the voice is busy
        AudioSystem::Sound sound = AudioSystem::Sound::Clip;
        float volumeScale = 1;
        std::uint64_t startOrder = 0;
        // What the mixer was last told, so that unchanged settings cost no call.
        float gain = -1;
        float pitch = -1;
        ALint looping = -1;

        bool busy() const { return clip != nullptr; }
        bool belongsTo(const AudioSource& source) const;
        ALint state() const;
    };

    Voice* voiceFor(const AudioSource& owner, AudioSystem::Sound sound);
    Voice* oldestOneShot();
    // Frees the voice, recording how its sound ended if it had one.
    void release(Voice& voice, SoundRecord::End end);
    static void follow(Voice& voice, const AudioSource& owner);

    SoundRecord& m_record;
    std::vector<Voice> m_voices;
    std::uint64_t m_starts = 0;
};

} // namespace engine
