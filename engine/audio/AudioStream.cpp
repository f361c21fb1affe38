/*
 * Feeds one OpenAL source from a queue of buffers that go round: queue() fills a spare or new
 * buffer, the mixer plays it, and reclaimPlayed() takes it back as a spare. m_all keeps each name
 * generated, wherever its buffer is in that round, for the destructor to delete. m_playing holds
 * what the caller wants, which can differ from the source's own state once the queue runs dry.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

#include <AL/al.h>
#include <algorithm>
#include <type_traits>

namespace engine {

// The header spells the name type out without OpenAL's header; the calls here pass pointers to
// such names as ALuint pointers, so the two types must be the same.
static_assert(std::is_same_v<ALuint, unsigned int>);

std::unique_ptr<AudioStream> AudioStream::open() {
    // Clears any earlier error, so that the check below sees only this call's.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::error("Audio: no mixer source for a stream ({})", alGetString(error));
        return nullptr;
    }
    // Like every voice: nothing is placed in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    return std::unique_ptr<AudioStream>(new AudioStream(source));
}

AudioStream::AudioStream(Name source) : m_source(source) {}

AudioStream::~AudioStream() {
    alSourceStop(m_source);
    // Detaches the queued buffers, since OpenAL does not delete a buffer that a source still
    // holds.
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    alDeleteBuffers(ALsizei(m_all.size()), m_all.data());
}

void AudioStream::queue(std::span<const std::int16_t> interleaved) {
    // Only whole frames are queued: 5 samples make 2 frames, and the fifth is dropped.
    const std::size_t frames = interleaved.size() / std::size_t(AudioSystem::channels());
    if (frames == 0) {
        return;
    }
    // Done before a buffer is chosen, so that one just played is reused and m_all grows only when
    // none is free.
    reclaimPlayed();
    ALuint buffer = 0;
    if (m_spare.empty()) {
        alGenBuffers(1, &buffer);
        m_all.push_back(buffer);
    } else {
        buffer = m_spare.back();
        m_spare.pop_back();
    }
    alBufferData(buffer, AL_FORMAT_STEREO16, interleaved.data(),
                 ALsizei(frames * std::size_t(AudioSystem::channels()) * sizeof(std::int16_t)),
                 AudioSystem::frequency());
    alSourceQueueBuffers(m_source, 1, &buffer);
    // A source that ran dry has stopped; what has just come restarts it.
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // A paused or stopped stream only stores the samples until play() is called.
    if (m_playing && state != AL_PLAYING) {
        alSourcePlay(m_source);
    }
}

void AudioStream::play() {
    m_playing = true;
    alSourcePlay(m_source);
}

void AudioStream::pause() {
    m_playing = false;
    alSourcePause(m_source);
}

void AudioStream::stop() {
    // Cleared so that a later queue() does not start the source again.
    m_playing = false;
    alSourceStop(m_source);
    // A stopped source counts every queued buffer as played.
    reclaimPlayed();
}

void AudioStream::setVolume(float volume) {
    alSourcef(m_source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void AudioStream::reclaimPlayed() {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        m_spare.push_back(buffer);
    }
}

} // namespace engine
