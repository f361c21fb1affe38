// The sound of one run: the mixer's device, the clips uploaded to it and the voices that play
// them. Without a sound device (always in tests and headless runs) the engine mixes the sound
// itself in step with the frames, and can write that mix to a WAV file. It also records each
// clip started and each sound that ended, for the automation driver. The device opens on a
// worker, beside the rest of the app's start (the display's), and the first use waits for it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOptions.h"
#include "engine/audio/SoundRecord.h"

#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioDevice;
class AudioSource;
class AudioStream;
class ClipBuffers;
class VoicePool;
class WavRecorder;

class AudioSystem {
public:
    static constexpr int kVoices = 32;

    using StartedSound = SoundRecord::Started;
    using StoppedSound = SoundRecord::Stopped;

    enum class Sound {
        Clip,   // the source's own clip, one at a time
        OneShot // any number beside it, while voices last
    };

    explicit AudioSystem(const AudioOptions& options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Mixed by the engine in step with the frames, rather than played by a sound device.
    bool mixesInStep() const;
    // Sample frames per second of the in-step mix.
    static constexpr int frequency() { return 44100; }
    static constexpr int channels() { return 2; }

    // The end of each frame: playing sounds take up their sources' current settings; in step,
    // mixes exactly the samples of the frame's real duration, carrying the fraction of a
    // sample left over to the next frame so that no sample is lost or gained over a run. A
    // frame mixes at most kMaximumMixSeconds: a longer one drops the rest, as the game's clock
    // drops a stall, rather than hold the frame up (or run out of memory) mixing it.
    void endFrame(double realSeconds);
    static constexpr double kMaximumMixSeconds = 1;
    // Interleaved stereo samples that the last frame mixed in step; empty otherwise.
    std::span<const float> lastMix() const { return m_mix; }

    // A sound that its caller feeds while it plays (AudioStream.h); none without a mixer.
    std::unique_ptr<AudioStream> openStream();

    // Voices playing or paused, of kVoices.
    int busyVoices() const;

    // The clips started since the last call, oldest first.
    std::vector<StartedSound> takeStartedSounds();
    // The sounds that ended since the last call, oldest first, and how.
    std::vector<StoppedSound> takeStoppedSounds();

    // The audio source's side. A sound that finds no voice is dropped with a warning.
    void play(AudioSource& source, const AssetRef<AudioClip>& clip, Sound sound, float volumeScale);
    void stop(const AudioSource& source);
    void setPaused(const AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    float time(const AudioSource& source) const;

private:
    void open(const AudioOptions& options);
    // Waits for the opening, the first time. Every use of the device and its voices calls it.
    void opened() const;
    void mixFrame(double realSeconds);

    // The device goes last: everything else holds names inside its context.
    std::unique_ptr<AudioDevice> m_device;
    SoundRecord m_record;
    std::unique_ptr<ClipBuffers> m_buffers;
    std::unique_ptr<VoicePool> m_voices;
    std::unique_ptr<WavRecorder> m_recorder;
    std::vector<float> m_mix;
    double m_pendingFrames = 0;
    // Last, so that it goes first: its end waits for an opening still under way.
    mutable std::future<void> m_opening;
};

} // namespace engine
