/*
 * Runs the engine with chosen frame times and checks how much sound each frame mixes, which sounds
 * the system records as started or ended, who gets a voice when they run out, and what is written
 * to a recording. Most tests make tones through the fixture's clip(), play them on a source and
 * measure the mix that listen() collects. The lists of started and stopped sounds are emptied by
 * taking them, so a second take must come back empty. The recording tests build their own engine
 * instead of using the fixture.
 */
#include "AudioTest.h"
#include "engine/audio/ClipBuffers.h"
#include "engine/core/Transform.h"
#include "SoundAnalysis.h"
#include "support/Logged.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <sndfile.h>
#include <unistd.h>

using namespace engine;
using audio_test::levelAt;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr int kRate = AudioSystem::frequency();

// One frame duration to try; the name becomes part of the test's name, so it must hold only
// letters, digits or underscores.
struct FrameTimeCase {
    std::string name;
    double seconds;
};

class AudioFrameTimeTest : public audio_test::AudioTest,
                           public testing::WithParamInterface<FrameTimeCase> {};

// A frame's duration need not be a whole number of samples, so the remainder must carry over. At
// 1/144 s and 44100 Hz a frame is worth 306.25 samples: each one mixes 306 or 307, and 240 of them
// must add up to exactly 73500.
TEST_P(AudioFrameTimeTest, EachFrameMixesItsOwnDurationAndNoSampleDrifts) {
    const double seconds = GetParam().seconds;
    const double exact = seconds * kRate;
    constexpr int kFrames = 240;
    std::size_t total = 0;
    for (int i = 0; i < kFrames; ++i) {
        runFrame(Engine::current(), seconds);
        // The mix is interleaved stereo, so two values make one sample frame.
        const std::size_t mixed = audio().lastMix().size() / 2;
        // The 1e-6 absorbs floating-point error around whole numbers. For 0.01 s both bounds come
        // to 441, even if the product falls a hair to either side, so such a frame must mix
        // exactly that many.
        EXPECT_GE(mixed, std::size_t(std::floor(exact + 1e-6)));
        EXPECT_LE(mixed, std::size_t(std::ceil(exact - 1e-6)));
        total += mixed;
    }
    EXPECT_EQ(total, std::size_t(std::floor(kFrames * exact + 1e-6)));
}

INSTANTIATE_TEST_SUITE_P(Durations, AudioFrameTimeTest,
                         testing::Values(FrameTimeCase{"Sixtieth", 1.0 / 60},
                                         FrameTimeCase{"Thirtieth", 1.0 / 30},
                                         FrameTimeCase{"Hundredth", 0.01},
                                         FrameTimeCase{"Seventh", 1.0 / 7},
                                         FrameTimeCase{"UnevenMilliseconds", 0.0123},
                                         FrameTimeCase{"QuarterSamples", 1.0 / 144},
                                         FrameTimeCase{"LongerThanAGameStep", 0.25}),
                         [](const auto& info) { return info.param.name; });

class AudioSystemTest : public audio_test::AudioTest {};

TEST_F(AudioSystemTest, AStalledFrameMixesAtMostTheCapAndTheNextFrameOnlyItsOwn) {
    // A minute in one frame stands for a stall. What exceeds the cap is dropped, not owed to the
    // next frame, which is why the following 0.01 s frame must mix only 441 samples.
    runFrame(Engine::current(), 60.0);
    EXPECT_EQ(audio().lastMix().size() / 2, std::size_t(AudioSystem::kMaximumMixSeconds * kRate));
    runFrame(Engine::current(), 0.01);
    EXPECT_EQ(audio().lastMix().size() / 2, std::size_t(0.01 * kRate));
}

TEST_F(AudioSystemTest, RecordsEachClipStartedUntilTaken) {
    GameObject& machine = object("Machine");
    AudioSource& s = source("Speaker");
    // The record names its source by the path through its parents, hence the parent here.
    s.transform().setParent(&machine.transform());
    s.clip = clip("plop");
    s.volume = 0.8f;
    s.pitch = 1.5f;
    s.play();
    s.playOneShot(clip("chirp"), 0.5f);

    const std::vector<AudioSystem::StartedSound> started = audio().takeStartedSounds();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].source, "Machine/Speaker");
    EXPECT_EQ(started[0].clip, "plop");
    EXPECT_FLOAT_EQ(started[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(started[0].pitch, 1.5f);
    EXPECT_EQ(started[1].clip, "chirp");
    // A one-shot's own volume is multiplied by the source's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(started[1].volume, 0.4f);
    EXPECT_TRUE(audio().takeStartedSounds().empty());
}

// Once a clip is on the mixer it is held there only, and it plays as often as asked.
TEST_F(AudioSystemTest, AClipIsHeldOnceOnTheMixerAndPlaysAgainFromThere) {
    const AssetRef<AudioClip> tone = clip("a440", {.seconds = 0.5});
    const std::size_t frames = tone->samples();
    ASSERT_EQ(tone->data().size(), frames) << "decoded, waiting for its first play";
    AudioSource& s = source();
    s.clip = tone;
    s.play();
    // Six frames are 0.1 s, or 44 whole cycles of 440 Hz, so the measured level is not skewed by a
    // partial cycle.
    const double level = levelAt(listen(6), 440, kRate);
    EXPECT_GT(level, 0.1);
    EXPECT_TRUE(tone->data().empty()) << "the mixer's copy is the only one";
    // Length and sample count must outlive the decoded data, which the first play has released.
    EXPECT_EQ(tone->samples(), frames);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    s.stop();
    listen(1);
    s.play();
    EXPECT_NEAR(levelAt(listen(6), 440, kRate), level, level * 0.02) << "played again";
}

TEST_F(AudioSystemTest, AClipTakenByOneMixerIsRefusedByAnotherWithAnError) {
    // The buffers below are the engine's mixer's, once it is open.
    ASSERT_TRUE(Engine::audio().mixesInStep());
    const AssetRef<AudioClip> tone = clip("a440", {.seconds = 0.1});
    ClipBuffers first;
    ASSERT_NE(first.bufferOf(tone), 0u);
    // Marked before the second mixer asks, so only log lines from here on are compared.
    const std::uint64_t from = Log::nextSequence();
    ClipBuffers second;
    EXPECT_EQ(second.bufferOf(tone), 0u);
    EXPECT_THAT(testing_support::logged(LogLevel::Error, from),
                ElementsAre(HasSubstr("was given to another mixer")));
    EXPECT_NE(first.bufferOf(tone), 0u) << "the first keeps it";
}

// One way for a playing sound to end: `end` acts on the source, `framesAfter` frames then run, and
// `recorded` is the ending that must be noted.
struct SoundEndCase {
    std::string name;
    std::function<void(AudioSource&)> end;
    int framesAfter;
    SoundRecord::End recorded;
};

class AudioSoundEndTest : public audio_test::AudioTest,
                          public testing::WithParamInterface<SoundEndCase> {};

TEST_P(AudioSoundEndTest, RecordsEachSoundThatEndsAndHowUntilTaken) {
    GameObject& machine = object("Machine");
    AudioSource& s = source("Speaker");
    s.transform().setParent(&machine.transform());
    // The clip lasts six frames. The cases that cut it short run just two in all, so none of them
    // can be mistaken for a sound that finished by itself.
    s.clip = clip("plop", {.seconds = 0.1});
    s.play();
    listen(1);
    EXPECT_TRUE(audio().takeStoppedSounds().empty()) << "still playing";

    GetParam().end(s);
    listen(GetParam().framesAfter);
    const std::vector<AudioSystem::StoppedSound> stopped = audio().takeStoppedSounds();
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].source, "Machine/Speaker");
    EXPECT_EQ(stopped[0].clip, "plop");
    EXPECT_EQ(stopped[0].end, GetParam().recorded);
    EXPECT_TRUE(audio().takeStoppedSounds().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AudioSoundEndTest,
    testing::Values(
        SoundEndCase{"PlayedToItsEnd", [](AudioSource&) {}, 12, SoundRecord::End::Finished},
        SoundEndCase{"StoppedByItsSource", [](AudioSource& s) { s.stop(); }, 1,
                     SoundRecord::End::Stopped},
        SoundEndCase{"SourceDisabled", [](AudioSource& s) { s.setEnabled(false); }, 1,
                     SoundRecord::End::Stopped},
        SoundEndCase{"SourceDestroyed",
                     [](AudioSource& s) { Engine::world().destroy(s.gameObject()); }, 1,
                     SoundRecord::End::Stopped},
        SoundEndCase{"ClipStartedAgain", [](AudioSource& s) { s.play(); }, 1,
                     SoundRecord::End::Replaced},
        // The source's own clip keeps its voice; the first one-shot gives way to the last.
        SoundEndCase{"OneShotGivingWay",
                     [](AudioSource& s) {
                         // The source's own clip already holds one voice, so kVoices one-shots are
                         // one too many. Only the last has to displace another, which gives
                         // exactly the single record the test expects.
                         for (int i = 0; i < AudioSystem::kVoices; ++i) {
                             s.playOneShot(s.clip);
                         }
                     },
                     1, SoundRecord::End::Replaced}),
    [](const auto& info) { return info.param.name; });

// Tones far enough apart that each one's level can be read in the mix of all.
TEST_F(AudioSystemTest, WhenVoicesRunOutTheOldestOneShotGivesWay) {
    // The first one-shot has its own pitch so that its disappearance can be measured. All clips
    // last 2 s while only 0.2 s is played, so a voice is freed by being taken over and not by a
    // clip ending.
    AudioSource& s = source();
    s.playOneShot(clip("first", {.frequency = 1000, .seconds = 2}), 0.5f);
    const AssetRef<AudioClip> other = clip("other", {.frequency = 440, .seconds = 2});
    // Counting starts at 1 because the first one-shot already has a voice; the loop fills the rest
    // without displacing anything.
    for (int i = 1; i < AudioSystem::kVoices; ++i) {
        s.playOneShot(other, 0.02f);
    }
    EXPECT_GT(levelAt(listen(6), 1000, kRate), 0.1);

    s.playOneShot(other, 0.02f);
    const std::vector<float> heard = listen(6);
    EXPECT_LT(levelAt(heard, 1000, kRate), 0.001);
    EXPECT_GT(levelAt(heard, 440, kRate), 0.1);
    // The newcomer took over a voice, so the count stays at the maximum, and giving way is normal
    // enough to log no warning.
    EXPECT_EQ(audio().busyVoices(), AudioSystem::kVoices);
    EXPECT_TRUE(takeWarnings().empty());
}

TEST_F(AudioSystemTest, ASourcesOwnClipNeverGivesWay) {
    const AssetRef<AudioClip> tone = clip("tone");
    std::vector<AudioSource*> sources;
    // Each source plays its own clip, which fills every voice with sounds that may not be
    // displaced.
    for (int i = 0; i < AudioSystem::kVoices; ++i) {
        sources.push_back(&source("Speaker" + std::to_string(i)));
        sources.back()->clip = tone;
        sources.back()->play();
    }
    AudioSource& late = source("Late");
    late.playOneShot(tone);
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("'tone' on 'Late' is not played")));
    // The refused one-shot must not be recorded as started, so only the kVoices clips are listed.
    EXPECT_EQ(audio().takeStartedSounds().size(), std::size_t(AudioSystem::kVoices));
    EXPECT_TRUE(std::ranges::all_of(sources, &AudioSource::isPlaying));
}

// The recording engine replaces the fixture's for a moment: one engine exists at a time.
TEST(AudioRecordingTest, WritesTheMixOfARunToAWavFile) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("orv-audio-recording-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    audio_test::writeWav(folder / "tone.wav", {.frequency = 440, .seconds = 2});
    constexpr int kFrames = 30;
    {
        // The engine lives only inside this block, so it is destroyed before the recording is
        // opened for reading.
        Engine::Options options;
        options.resourceRoot = folder;
        options.audio.recordTo = folder / "heard.wav";
        Engine engine(options);
        AudioSource& s = Engine::world().createObject("Speaker").addComponent<AudioSource>();
        s.clip = Engine::resources().load<AudioClip>("tone");
        s.play();
        for (int i = 0; i < kFrames; ++i) {
            runFrame(engine, 1.0 / 60);
        }
    }
    // libsndfile wants the format field zero when opening a file to read, which the empty braces
    // ensure.
    SF_INFO info{};
    SNDFILE* file = sf_open((folder / "heard.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(std::size_t(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, kRate);
    // A 1/60 s frame is 44100 / 60 = 735 sample frames, so 30 of them give 22050, half a second of
    // the 2 s tone.
    EXPECT_EQ(info.frames, kFrames * 735);
    EXPECT_NEAR(audio_test::frequencyOf(audio_test::channelOf(samples, 1), kRate), 440, 1);
}

TEST(AudioRecordingTest, AFileThatCannotBeMadeIsReportedAndTheRunGoesOn) {
    // Taken before the engine is built, so an error logged during its construction is found too.
    const std::uint64_t from = Log::nextSequence();
    Engine::Options options;
    options.audio.recordTo = "/nonexistent-folder/heard.wav";
    Engine engine(options);
    runFrame(engine, 1.0 / 60);
    EXPECT_TRUE(Engine::audio().mixesInStep());
    EXPECT_EQ(Engine::audio().lastMix().size(), 735u * 2);
    EXPECT_THAT(testing_support::logged(LogLevel::Error, from),
                Contains(HasSubstr("/nonexistent-folder/heard.wav")));
}

} // namespace
