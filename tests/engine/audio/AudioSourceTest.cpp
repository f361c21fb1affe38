/*
 * Plays tones through AudioSource components and judges them by the sound that comes out. A test
 * sets a source up, calls listen() to run a number of frames and collect their output, then
 * measures its level, peak or frequency, and compares that with the source's own state and the
 * count of busy voices. Time moves on only as frames are listened to, 60 to the second, so 6
 * frames are 0.1 s and 30 are 0.5 s.
 */
#include "AudioTest.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneFile.h"
#include "SoundAnalysis.h"

#include <functional>
#include <gmock/gmock.h>

using namespace engine;
using audio_test::levelAt;
using audio_test::peakOf;
using audio_test::rmsOf;
using audio_test::Tone;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The rate of the collected output, which the analysis helpers need to turn sample positions into
// hertz.
constexpr int kRate = AudioSystem::frequency();

class AudioSourceTest : public audio_test::AudioTest {
protected:
    // A looping 440 Hz tone on a new source, playing.
    AudioSource& playing(float volume = 1) {
        // The clip has to be set before play(), which refuses a source without one.
        AudioSource& s = source();
        s.clip = clip("a440");
        s.loop = true;
        s.volume = volume;
        s.play();
        return s;
    }
};

struct PitchCase {
    std::string name;
    float pitch;
    // The clip's 440 Hz times the pitch, so 1.5 gives 660.
    double heardHz;
};

class AudioSourcePitchTest : public AudioSourceTest,
                             public testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitchTest, ShiftsTheFrequencyAndThePaceOfTime) {
    AudioSource& s = source();
    // At pitch 2 the 30 frames use up a full second of the clip, so 4 s keeps the tone from ending
    // inside the stretch being measured.
    s.clip = clip("a440", {.seconds = 4});
    s.pitch = GetParam().pitch;
    s.play();
    const std::vector<float> heard = listen(30);
    EXPECT_NEAR(audio_test::frequencyOf(heard, kRate), GetParam().heardHz,
                GetParam().heardHz * 0.005);
    // time() counts seconds of the clip, not of the clock: after half a second at pitch 1.5 it
    // stands at 0.75.
    EXPECT_NEAR(s.time(), 0.5 * GetParam().pitch, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         testing::Values(PitchCase{"Half", 0.5f, 220}, PitchCase{"One", 1, 440},
                                         PitchCase{"OneAndAHalf", 1.5f, 660},
                                         PitchCase{"Two", 2, 880}),
                         [](const auto& info) { return info.param.name; });

struct LevelCase {
    std::string name;
    std::function<void(AudioSource&, const AssetRef<AudioClip>&)> play;
    double ratio; // of the level of the same tone at full volume
};

class AudioSourceLevelTest : public AudioSourceTest,
                             public testing::WithParamInterface<LevelCase> {};

TEST_P(AudioSourceLevelTest, ScalesTheAmplitude) {
    // The reference level is measured through the same mixer, so the ratios hold whatever gain the
    // output has as a whole.
    AudioSource& full = playing();
    const double fullLevel = rmsOf(listen(10));
    // Without this the reference tone would sound on under the second source and add to its level.
    full.stop();

    AudioSource& s = source("Other");
    GetParam().play(s, full.clip);
    // The tolerance is a share of the full level, not of the expected one, which for the muted
    // case would be zero.
    EXPECT_NEAR(rmsOf(listen(10)), fullLevel * GetParam().ratio, fullLevel * 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioSourceLevelTest,
    testing::Values(LevelCase{"VolumeHalf",
                              [](AudioSource& s, const AssetRef<AudioClip>& c) {
                                  s.volume = 0.5f;
                                  s.clip = c;
                                  s.play();
                              },
                              0.5},
                    LevelCase{"VolumeAboveOneIsHeldAtOne",
                              [](AudioSource& s, const AssetRef<AudioClip>& c) {
                                  s.volume = 3;
                                  s.clip = c;
                                  s.play();
                              },
                              1},
                    LevelCase{"Muted",
                              [](AudioSource& s, const AssetRef<AudioClip>& c) {
                                  s.mute = true;
                                  s.clip = c;
                                  s.play();
                              },
                              0},
                    LevelCase{"OneShotScalesTheSourceVolume",
                              [](AudioSource& s, const AssetRef<AudioClip>& c) {
                                  // The two volumes multiply, 0.5 × 0.5 = 0.25. The source's own
                                  // clip stays unset, as a one-shot brings its own.
                                  s.volume = 0.5f;
                                  s.playOneShot(c, 0.5f);
                              },
                              0.25}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceTest, VolumeChangesReachAPlayingSoundByTheNextFrame) {
    AudioSource& s = playing();
    const double before = rmsOf(listen(5));
    s.volume = 0.5f;
    listen(1); // the mixer glides to the new gain within this frame
    EXPECT_NEAR(rmsOf(listen(5)), before * 0.5, before * 0.01);
    s.mute = true;
    listen(1);
    EXPECT_EQ(peakOf(listen(2)), 0);
    // Muting takes away the sound but does not stop the source, unlike stop() or pause().
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, AOneShotOverlapsTheLoopingClip) {
    AudioSource& s = playing();
    // levelAt measures one frequency alone, so the 440 Hz loop and the 1000 Hz one-shot can be
    // told apart within the same mix.
    const double loopAlone = levelAt(listen(6), 440, kRate);
    // 0.2 s is 12 frames: the 6 heard next lie wholly within the one-shot, and the 12 after those
    // carry on past its end.
    s.playOneShot(clip("chirp", {.frequency = 1000, .seconds = 0.2}));
    const std::vector<float> both = listen(6);
    EXPECT_NEAR(levelAt(both, 440, kRate), loopAlone, loopAlone * 0.02);
    EXPECT_NEAR(levelAt(both, 1000, kRate), loopAlone, loopAlone * 0.02);
    // The loop and the one-shot each hold a voice, though both belong to one source.
    EXPECT_EQ(audio().busyVoices(), 2);

    listen(12); // the one-shot has ended
    const std::vector<float> after = listen(6);
    EXPECT_NEAR(levelAt(after, 440, kRate), loopAlone, loopAlone * 0.02);
    EXPECT_LT(levelAt(after, 1000, kRate), loopAlone * 0.01);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(audio().busyVoices(), 1);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClipOnItsVoice) {
    AudioSource& s = playing();
    listen(30);
    s.play();
    listen(6);
    // Only the 6 frames since the second play() count, 6 / 60 = 0.1 s; the 30 before it are
    // forgotten. The single busy voice below shows that the first one was reused.
    EXPECT_NEAR(s.time(), 0.1, 0.01);
    EXPECT_EQ(audio().busyVoices(), 1);
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndItsOneShotsWithinOneFrame) {
    AudioSource& s = playing();
    s.playOneShot(clip("chirp", {.frequency = 1000}));
    listen(3);
    s.stop();
    // An exact zero over the very next frame: neither sound may leave a fading tail.
    EXPECT_EQ(peakOf(listen(1)), 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().busyVoices(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioSource& s = playing();
    listen(12);
    s.pause();
    // Read after pause(), so it is the held place, about 0.2 s in; it must be the same after 10
    // silent frames.
    const float pausedAt = s.time();
    EXPECT_EQ(peakOf(listen(10)), 0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), pausedAt);

    s.unPause();
    EXPECT_GT(peakOf(listen(6)), 0.1);
    EXPECT_TRUE(s.isPlaying());
    // The 6 frames since unPause() add 0.1 s; the 10 paused ones add nothing.
    EXPECT_NEAR(s.time(), pausedAt + 0.1, 0.01);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAndFreesItsVoice) {
    AudioSource& once = source("Once");
    once.clip = clip("short", {.seconds = 0.1});
    once.play();
    AudioSource& looping = source("Looping");
    // Both sources share one clip, yet each keeps its own place in it and its own end.
    looping.clip = once.clip;
    looping.loop = true;
    looping.play();
    // Twice the clip's 6 frames, so one source has run out while the other has started over.
    listen(12);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());
    // The place wraps with the loop: it stays within the 0.1 s clip instead of adding up to 0.2.
    EXPECT_LT(looping.time(), 0.1);
    EXPECT_EQ(audio().busyVoices(), 1);
}

struct SilencingCase {
    std::string name;
    std::function<void(AudioSource&)> silence;
};

class AudioSourceSilencingTest : public AudioSourceTest,
                                 public testing::WithParamInterface<SilencingCase> {};

TEST_P(AudioSourceSilencingTest, SilencesItAndFreesItsVoices) {
    AudioSource& s = playing();
    // Gives the source a second voice, so that the zero count at the end covers one-shots as well
    // as the main clip.
    s.playOneShot(s.clip);
    listen(2);
    // One of the ways destroys the object that holds the source, so the checks after this ask the
    // audio system and leave s alone.
    GetParam().silence(s);
    EXPECT_EQ(peakOf(listen(1)), 0);
    EXPECT_EQ(audio().busyVoices(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceSilencingTest,
                         testing::Values(SilencingCase{"Disabling",
                                                       [](AudioSource& s) {
                                                           s.setEnabled(false);
                                                       }},
                                         SilencingCase{
                                             "DeactivatingTheParent",
                                             [](AudioSource& s) {
                                                 GameObject& parent =
                                                     Engine::world().createObject("Parent");
                                                 // The source's own object is not switched off
                                                 // itself; it must fall silent because its parent is
                                                 // inactive.
                                                 s.transform().setParent(&parent.transform());
                                                 parent.setActive(false);
                                             }},
                                         SilencingCase{"DestroyingTheObject",
                                                       [](AudioSource& s) {
                                                           Engine::world().destroy(s.gameObject());
                                                       }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceTest, PlaysOnAwakeAndOnEachEnableWhenAsked) {
    GameObject& speaker = object("Speaker");
    // The object stays inactive while the component is added and given its clip, so that its first
    // enabling finds something to play.
    speaker.setActive(false);
    AudioSource& s = speaker.addComponent<AudioSource>();
    s.clip = clip("a440");
    speaker.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // Disabling silences the source, so if it plays after the next line, enabling it has started
    // it anew.
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());

    s.stop();
    // With the flag off, the same disabling and enabling must leave the stopped source silent.
    s.playOnAwake = false;
    s.setEnabled(false);
    s.setEnabled(true);
    EXPECT_FALSE(s.isPlaying());
}

struct RefusedCase {
    std::string name;
    // Runs first and puts the source into the state that should make play refuse.
    std::function<void(AudioSource&)> prepare;
    std::function<void(AudioSource&, AssetRef<AudioClip>)> play;
    std::string warning;
};

class AudioSourceRefusalTest : public AudioSourceTest,
                               public testing::WithParamInterface<RefusedCase> {};

TEST_P(AudioSourceRefusalTest, StaysSilentAndWarns) {
    GameObject& parent = object("Machine");
    AudioSource& s = source("Speaker");
    s.transform().setParent(&parent.transform());
    // Keeps the source from starting by itself, so that the one attempt to play is the case's own.
    s.playOnAwake = false;
    GetParam().prepare(s);
    GetParam().play(s, clip("a440"));
    EXPECT_EQ(peakOf(listen(2)), 0);
    EXPECT_FALSE(s.isPlaying());
    // A refused sound must not be reported as started either.
    EXPECT_TRUE(audio().takeStartedSounds().empty());
    // Demands exactly one warning, which names the object by its path from the parent down.
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("'Machine/Speaker' " + GetParam().warning)));
}

// Sets the clip before playing, so that a refusal cannot come from the lack of one.
const auto kPlayClip = [](AudioSource& s, AssetRef<AudioClip> c) {
    s.clip = std::move(c);
    s.play();
};
const auto kPlayOneShot = [](AudioSource& s, AssetRef<AudioClip> c) {
    s.playOneShot(c);
};

// The first three cases have a clip but a source that is not active and enabled; the last is the
// reverse, ignoring the clip it is handed. Each refusal thus has a single cause.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AudioSourceRefusalTest,
    testing::Values(RefusedCase{"Disabled", [](AudioSource& s) { s.setEnabled(false); }, kPlayClip,
                                "is disabled or its object inactive"},
                    RefusedCase{"DisabledOneShot", [](AudioSource& s) { s.setEnabled(false); },
                                kPlayOneShot, "is disabled or its object inactive"},
                    RefusedCase{"InactiveObject",
                                [](AudioSource& s) { s.gameObject().setActive(false); }, kPlayClip,
                                "is disabled or its object inactive"},
                    RefusedCase{"NoClip", [](AudioSource&) {},
                                [](AudioSource& s, AssetRef<AudioClip>) { s.play(); },
                                "has no clip"}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioSourceTest, ASceneFileSetsItsFieldsAndItPlaysOnAwake) {
    // Has to come before the scene is instantiated, as the scene's clip field names this sound by
    // its path, sounds/plop.
    clip("plop");
    const char* scene = R"({"objects": [{"name": "Machine", "components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/plop", "volume": 0.25, "pitch": 2,
                                           "loop": true, "mute": false, "playOnAwake": true}}]}]})";
    const SceneFile::Parsed parsed = SceneFile::parse(scene, "scenes/Sound");
    ASSERT_TRUE(std::holds_alternative<nlohmann::json>(parsed));
    {
        // The inner braces end the batch before the source is looked up and asked whether it
        // plays.
        World::LifecycleBatch batch(world());
        ASSERT_TRUE(std::holds_alternative<std::vector<Ref<GameObject>>>(
            SceneFile::instantiate(std::get<nlohmann::json>(parsed), "scenes/Sound", world(),
                                   Engine::components(), sounds)));
    }
    const AudioSource* s = GameObject::find("Machine")->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip->resourcePath(), "sounds/plop");
    EXPECT_FLOAT_EQ(s->volume, 0.25f);
    EXPECT_FLOAT_EQ(s->pitch, 2);
    EXPECT_TRUE(s->loop);
    // Nothing here calls play(), so the playOnAwake field alone has started it.
    EXPECT_TRUE(s->isPlaying());
    // 440 Hz at the scene's pitch of 2 is 880, which shows that the field reaches the mixer and is
    // not merely stored.
    EXPECT_NEAR(audio_test::frequencyOf(listen(6), kRate), 880, 5);
}

} // namespace
