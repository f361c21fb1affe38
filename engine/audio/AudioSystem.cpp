/*
 * Opens the audio in a task started by the constructor, then serves sources and the frame loop
 * from the result. The calls that use the device or voices go through opened() first, since the
 * task writes the same members they read. When no device opens, m_voices stays null, and those
 * calls do nothing or return an idle value such as 0 or false. Each frame, endFrame() updates the
 * voices, mixes if the device is a loopback one, and then releases the finished voices.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/ClipBuffers.h"
#include "engine/audio/VoicePool.h"
#include "engine/audio/WavRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// In the browser OpenAL is the page's Web Audio, which only the main thread reaches: there the
// device opens at its first use.
#if defined(__EMSCRIPTEN__)
constexpr std::launch kOpening = std::launch::deferred;
#else
constexpr std::launch kOpening = std::launch::async;
#endif

} // namespace

// The task copies the options, because the caller's may be gone before it runs. m_opening is
// declared last, so the members that open() fills are already constructed when the task starts.
AudioSystem::AudioSystem(const AudioOptions& options)
    : m_opening(std::async(kOpening, [this, options] { open(options); })) {}

void AudioSystem::opened() const {
    // get() leaves the future invalid, so later calls pass straight through. It also runs a
    // deferred opening on this thread, and rethrows to this first caller anything that open()
    // threw.
    if (m_opening.valid()) {
        m_opening.get();
    }
}

void AudioSystem::open(const AudioOptions& options) {
    const AudioOptions::Output output =
        options.recordTo.empty() ? options.output : AudioOptions::Output::Loopback;
    m_device = AudioDevice::open(output, frequency());
    if (!m_device) {
        return;
    }
    // Buffers and voices need the current context, so they are made only after the device has
    // opened.
    m_buffers = std::make_unique<ClipBuffers>();
    m_voices = std::make_unique<VoicePool>(kVoices, m_record);
    if (!options.recordTo.empty()) {
        m_recorder = WavRecorder::create(options.recordTo, frequency(), channels());
    }
}

// Defined here, where the types that the header only declares are complete and their owners can
// delete them.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::mixesInStep() const {
    opened();
    return m_device && m_device->isLoopback();
}

void AudioSystem::endFrame(double realSeconds) {
    opened();
    if (!m_voices) {
        return;
    }
    // Settings go in before the mix, so that this frame's samples already use them; finished
    // voices are released after it, so that a sound ending within this mix is noticed in the same
    // frame.
    m_voices->followSources();
    if (m_device->isLoopback()) {
        mixFrame(realSeconds);
    }
    m_voices->releaseFinished();
}

void AudioSystem::mixFrame(double realSeconds) {
    // Written so that NaN mixes nothing.
    const double seconds = realSeconds > 0 ? std::min(realSeconds, kMaximumMixSeconds) : 0.0;
    // At 144 frames a second each adds 306.25: three frames mix 306 and the fourth 307, leaving
    // nothing over.
    m_pendingFrames += seconds * frequency();
    // The allowance keeps a frame of a whole number of samples from losing one to rounding.
    const double whole = std::floor(m_pendingFrames + 1e-6);
    // The allowance can leave this slightly below zero, which the next frame makes up.
    m_pendingFrames -= whole;
    // Resized even to nothing, so that lastMix() does not return an earlier frame's samples.
    m_mix.resize(std::size_t(whole) * channels());
    if (m_mix.empty()) {
        return;
    }
    m_device->render(m_mix);
    if (m_recorder) {
        m_recorder->write(m_mix);
    }
}

std::unique_ptr<AudioStream> AudioSystem::openStream() {
    opened();
    // The stream's destructor calls OpenAL on its own source, so the stream must be destroyed
    // before this system.
    return m_device ? AudioStream::open() : nullptr;
}

int AudioSystem::busyVoices() const {
    opened();
    return m_voices ? m_voices->busyCount() : 0;
}

std::vector<AudioSystem::StartedSound> AudioSystem::takeStartedSounds() {
    opened();
    return m_record.takeStarted();
}

std::vector<AudioSystem::StoppedSound> AudioSystem::takeStoppedSounds() {
    opened();
    return m_record.takeStopped();
}

void AudioSystem::play(AudioSource& source, const AssetRef<AudioClip>& clip, Sound sound,
                       float volumeScale) {
    opened();
    if (!m_voices) {
        return;
    }
    const ALuint buffer = m_buffers->bufferOf(clip);
    if (buffer == 0) {
        return;
    }
    const std::string path = source.gameObject().path();
    if (!m_voices->start(source, path, clip, buffer, sound, volumeScale)) {
        Log::warning("Audio: every voice plays a source's own clip; '{}' on '{}' is not played",
                     clip->name(), path);
        return;
    }
    // Only a sound that got a voice is recorded. The scale has no upper limit: volume 0.5 with
    // scale 3 is recorded as 1.5. Muting does not change the figure.
    m_record.started({path, clip->name(), clip->resourcePath(),
                      std::clamp(source.volume, 0.0f, 1.0f) * std::max(0.0f, volumeScale),
                      source.pitch});
}

void AudioSystem::stop(const AudioSource& source) {
    opened();
    if (m_voices) {
        m_voices->stop(source);
    }
}

void AudioSystem::setPaused(const AudioSource& source, bool paused) {
    opened();
    if (m_voices) {
        m_voices->setPaused(source, paused);
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    opened();
    return m_voices && m_voices->isPlaying(source);
}

float AudioSystem::time(const AudioSource& source) const {
    opened();
    return m_voices ? m_voices->time(source) : 0.0f;
}

} // namespace engine
