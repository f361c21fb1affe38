// A sound that arrives while it plays, such as a video's audio track: interleaved 16-bit stereo
// samples at the audio system's frequency, queued in pieces as they are decoded and played on a
// mixer source of its own, so it mixes in step with every other sound. A stream that runs dry
// falls silent and carries on when more arrives.
//
// Frame thread only, like the rest of the audio system.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioStream {
public:
    // None, having logged why, when the mixer has no source to spare. Needs the audio system's
    // context current (AudioSystem::openStream).
    static std::unique_ptr<AudioStream> open();
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Appends samples after everything queued.
    void queue(std::span<const std::int16_t> interleaved);
    // Plays what is queued, and what comes later, from where the stream has got to.
    void play();
    void pause();
    // Silences the stream and drops everything queued.
    void stop();
    // 0..1.
    void setVolume(float volume);

private:
    // The mixer's names, kept free of its header so that users of the stream need none.
    using Name = unsigned int;

    explicit AudioStream(Name source);
    // Takes back the buffers the mixer has played, for reuse.
    void reclaimPlayed();

    Name m_source;
    std::vector<Name> m_spare;
    std::vector<Name> m_all;
    bool m_playing = false;
};

} // namespace engine
