/*
 * Queues a generated tone on a stream, steps the engine by whole frames and reads the last mix to
 * tell sound from silence. heard() sees only the latest frame, so each check follows directly
 * after the frame it judges. The tone is built at the mixer's own rate, so its length converts
 * directly into frames.
 */
#include "engine/audio/AudioStream.h"

#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

using namespace engine;

namespace {

class AudioStreamTest : public testing_support::EngineTest {
protected:
    // `seconds` of a 440 Hz tone at half scale, interleaved stereo.
    static std::vector<std::int16_t> tone(double seconds) {
        const auto frames = std::size_t(seconds * AudioSystem::frequency());
        std::vector<std::int16_t> samples;
        for (std::size_t i = 0; i < frames; ++i) {
            const double phase = 2 * std::numbers::pi * 440 * double(i) / AudioSystem::frequency();
            const auto value = std::int16_t(16000 * std::sin(phase));
            samples.insert(samples.end(), {value, value});
        }
        return samples;
    }

    // Whether the last frame's mix is heard.
    static bool heard() {
        float loudest = 0;
        for (const float sample : Engine::audio().lastMix()) {
            loudest = std::max(loudest, std::abs(sample));
        }
        return loudest > 0.1f;
    }
};

TEST_F(AudioStreamTest, PlaysWhatIsQueuedFallsSilentWhenDryAndCarriesOnWithMore) {
    std::unique_ptr<AudioStream> stream = Engine::audio().openStream();
    ASSERT_NE(stream, nullptr);
    stream->queue(tone(0.1));
    stream->play();
    frames(1);
    EXPECT_TRUE(heard());
    // At 44100 Hz the 0.1 s is 4410 sample frames, six mixes of 735, so the seventh mix has
    // nothing left to take.
    frames(6); // 7/60 s: past the tenth of a second queued
    EXPECT_FALSE(heard());
    stream->queue(tone(0.1));
    frames(1);
    EXPECT_TRUE(heard()) << "more sound restarts a stream that ran dry";
}

TEST_F(AudioStreamTest, StopDropsWhatIsQueuedAndPauseKeepsIt) {
    std::unique_ptr<AudioStream> stream = Engine::audio().openStream();
    ASSERT_NE(stream, nullptr);
    // Only a few frames of this second are played, so later silence cannot come from the queue
    // running dry.
    stream->queue(tone(1));
    stream->play();
    frames(1);
    stream->pause();
    frames(1);
    EXPECT_FALSE(heard());
    stream->play();
    frames(1);
    EXPECT_TRUE(heard()) << "a paused stream resumes";
    stream->stop();
    // Without this play the silence would only show that the stream is stopped, not that its queue
    // was dropped.
    stream->play();
    frames(1);
    EXPECT_FALSE(heard()) << "nothing is left to play after stop";
}

} // namespace
