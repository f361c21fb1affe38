// The music manager heard through the in-step mix: the on/off choice stored and applied, fades
// that step once a frame, tracks and the default track; and one-shot sounds that outlive the
// object that asked for them.
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioTest.h"
#include "engine/audio/SoundAnalysis.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "game/audio/AutoDestroyAudio.h"
#include "game/audio/SceneMusic.h"

#include <gmock/gmock.h>
#include <span>

using engine::AudioSource;
using game::MusicManager;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// 600 Hz fits ten whole periods in a 1/60 s frame, so every frame's level is the same.
constexpr audio_test::Tone kMusicTone{.frequency = 600, .seconds = 2};
// The mixer's rate divided by the frame rate, so one slice of the recording is one engine frame.
constexpr std::size_t kSamplesPerFrame = engine::AudioSystem::frequency() / 60;

class MusicManagerTest : public audio_test::AudioTest {
protected:
    // A looping tune on "Music", which its manager starts as the scene would.
    MusicManager& music(float volume = 1) {
        engine::GameObject& o = object("Music");
        AudioSource& s = o.addComponent<AudioSource>();
        s.clip = clip("tune", kMusicTone);
        s.volume = volume;
        // The source is added and filled in before the manager, so the manager finds it complete.
        return o.addComponent<MusicManager>();
    }
    // Needs an object that has a source; the result of the lookup is dereferenced unchecked.
    AudioSource& sourceOf(MusicManager& m) { return *m.gameObject().getComponent<AudioSource>(); }
    engine::Preferences& prefs() { return engine::Engine::prefs(); }
    // The level of each of `count` frames.
    std::vector<double> levels(int count) {
        const std::vector<float> heard = listen(count);
        std::vector<double> perFrame;
        // Steps through whole frames and leaves out an incomplete one at the end.
        for (std::size_t f = 0; f + kSamplesPerFrame <= heard.size(); f += kSamplesPerFrame) {
            perFrame.push_back(
                audio_test::rmsOf(std::span<const float>(heard).subspan(f, kSamplesPerFrame)));
        }
        return perFrame;
    }
};

TEST_F(MusicManagerTest, FirstStartPlaysAndWritesNothing) {
    MusicManager& m = music();
    frames(1);
    EXPECT_TRUE(m.isEnabled());
    EXPECT_TRUE(m.isPlaying());
    EXPECT_TRUE(sourceOf(m).loop);
    // Music is on by default, and that default must not be stored as if the player had chosen it.
    EXPECT_FALSE(prefs().hasKey("music_model_config"));
}

class StoredOffTest : public MusicManagerTest, public testing::WithParamInterface<int> {};

TEST_P(StoredOffTest, AnyStoredValueButOneStartsSilent) {
    // Stored before the manager exists, so it is there to be read at the start.
    prefs().setInt("music_model_config", GetParam());
    MusicManager& m = music();
    EXPECT_FALSE(m.isEnabled());
    EXPECT_LT(audio_test::rmsOf(listen(5)), 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredOffTest, testing::Values(0, 2));

TEST_F(MusicManagerTest, EnabledStoresTheChoiceAndAppliesIt) {
    MusicManager& m = music();
    // The last of five frames, when the level has settled, serves as the reference for the level
    // after switching back on.
    const double on = levels(5).back();
    ASSERT_GT(on, 0.1);
    m.enabled(false);
    EXPECT_EQ(prefs().getInt("music_model_config", -1), 0);
    EXPECT_FALSE(m.isEnabled());
    EXPECT_LT(audio_test::rmsOf(listen(5)), 1e-4);
    m.enabled(true);
    EXPECT_EQ(prefs().getInt("music_model_config", -1), 1);
    EXPECT_TRUE(m.isPlaying());
    EXPECT_NEAR(levels(5).back(), on, on * 0.01);
}

TEST_F(MusicManagerTest, PlayWhilePlayingAndStopWhileStoppedDoNothing) {
    MusicManager& m = music();
    frames(30);
    const float played = sourceOf(m).time();
    m.Play(0);
    frames(1);
    // Thirty frames are half a second into a two-second tune, so a restart would show as a smaller
    // time and no loop can be mistaken for one.
    EXPECT_GT(sourceOf(m).time(), played);
    m.Stop(0);
    // Clears the record of the first stop, so that whatever is found below could come only from
    // the second.
    audio().takeStoppedSounds();
    m.Stop(0);
    frames(1);
    EXPECT_TRUE(audio().takeStoppedSounds().empty());
}

TEST_F(MusicManagerTest, AOneSecondFadeOutStepsDownOnceAFrameThenStopsAndRestoresTheVolume) {
    MusicManager& m = music();
    const double full = levels(5).back();
    m.Stop(1);
    const std::vector<double> heard = levels(70);
    std::vector<double> ramp;
    for (double level : heard) {
        // The limit lies under a third of one step, which is 1/60 or about 0.0167 of the full
        // level, so the quietest step still counts and silence does not.
        if (level > full * 0.005) {
            ramp.push_back(level);
        }
    }
    EXPECT_NEAR(double(ramp.size()), 60, 1);
    // The mixer glides each frame from the last gain to the new one, so a frame is heard at
    // the mean of two steps; the first frame heard holds the step Stop took and its own.
    for (std::size_t i = 2; i < ramp.size(); ++i) {
        EXPECT_NEAR(ramp[i - 1] - ramp[i], full / 60, full / 60 * 0.05) << "step " << i;
    }
    EXPECT_LT(heard.back(), 1e-4);
    EXPECT_FALSE(m.isPlaying());
    // The fade lowers the source's own volume, so it has to be put back or the next play would
    // start silent.
    EXPECT_FLOAT_EQ(sourceOf(m).volume, 1);
}

TEST_F(MusicManagerTest, AFadeInRisesToTheVolume) {
    MusicManager& m = music(0.5f);
    m.Stop(0);
    m.Play(0.5f);
    const std::vector<double> heard = levels(40);
    // A fade of half a second takes 30 frames: frame 15 is about halfway up, while frames 35 and
    // 39 both lie after its end and should match.
    EXPECT_LT(heard.front(), heard[15]);
    EXPECT_NEAR(heard.back(), heard[35], heard.back() * 0.02);
    EXPECT_FLOAT_EQ(sourceOf(m).volume, 0.5f);
}

TEST_F(MusicManagerTest, PlayDuringAFadeOutLeavesTheFadeToStopTheMusic) {
    MusicManager& m = music();
    m.Stop(1);
    frames(10);
    // The source still plays while it fades, so this call changes nothing. After 70 frames the
    // 60-frame fade is over and the music has stopped.
    m.Play(0.5f);
    frames(60);
    EXPECT_FALSE(m.isPlaying());
    EXPECT_FLOAT_EQ(sourceOf(m).volume, 1);
}

TEST_F(MusicManagerTest, TracksCountTheDefaultAndAnIndexPastThemPlaysIt) {
    MusicManager& m = music();
    m.tracks = {clip("a", {.frequency = 300}), clip("b", {.frequency = 400}),
                clip("c", {.frequency = 500})};
    // Three listed tracks and the manager's own clip.
    EXPECT_EQ(m.totalTracks(), 4);
    m.playTrack(1, 0);
    EXPECT_EQ(sourceOf(m).clip->name(), "b");
    EXPECT_TRUE(m.isPlaying());
    // Indices 0 to 2 are the list, so 3 selects the default tune; the frequency confirms that it
    // is also what sounds.
    m.playTrack(3, 0);
    EXPECT_EQ(sourceOf(m).clip->name(), "tune");
    EXPECT_NEAR(audio_test::frequencyOf(listen(10), engine::AudioSystem::frequency()), 600, 3);
    // A negative index is refused with an error and leaves the clip as it was.
    m.playTrack(-1, 0);
    EXPECT_EQ(sourceOf(m).clip->name(), "tune");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("there is no track -1")));
}

TEST_F(MusicManagerTest, ALaterManagerRemovesItsOwnObject) {
    MusicManager& first = music();
    // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
    // a plain reference would dangle.
    engine::Ref<engine::GameObject> later(&object("Later"));
    later->addComponent<AudioSource>();
    later->addComponent<MusicManager>();
    frames(1);
    EXPECT_EQ(MusicManager::instance.get(), &first);
    EXPECT_TRUE(world().survivesSceneChange(first.gameObject()));
    EXPECT_FALSE(later);
}

TEST_F(MusicManagerTest, AManagerWithoutASourceSaysSoAndPlaysNothing) {
    MusicManager& m = object("Music").addComponent<MusicManager>();
    m.Play(0);
    m.enabled(true);
    EXPECT_FALSE(m.isPlaying());
    // Exactly one message, although two calls follow the manager's creation.
    EXPECT_THAT(takeErrors(), ElementsAre("Require a AudioSource component"));
}

TEST_F(MusicManagerTest, ASceneFadesTheMusicOutBeforeItsTrackFadesIn) {
    MusicManager& m = music();
    m.tracks = {clip("minigame", {.frequency = 300, .seconds = 2})};
    game::SceneMusic& scene = object("Scene").addComponent<game::SceneMusic>();
    scene.track = 0;
    scene.fade = 0.5f;
    // The fade out takes 30 frames. After 20 the old tune is at about a third of its volume; after
    // 40 the new track is ten frames into its fade in, and after 80 both fades are over.
    frames(20);
    EXPECT_EQ(sourceOf(m).clip->name(), "tune");
    EXPECT_LT(sourceOf(m).volume, 0.5f);
    frames(20);
    EXPECT_EQ(sourceOf(m).clip->name(), "minigame");
    EXPECT_TRUE(m.isPlaying());
    frames(40);
    EXPECT_FLOAT_EQ(sourceOf(m).volume, 1);
    EXPECT_NEAR(audio_test::frequencyOf(listen(10), engine::AudioSystem::frequency()), 300, 2);
}

TEST_F(MusicManagerTest, ASceneWithoutATrackOnlyFadesTheMusicOut) {
    MusicManager& m = music();
    // The track is left at its default, which names none, so the old clip stays on the source
    // after the fade.
    object("Scene").addComponent<game::SceneMusic>().fade = 0.5f;
    frames(40);
    EXPECT_FALSE(m.isPlaying());
    EXPECT_EQ(sourceOf(m).clip->name(), "tune");
}

TEST_F(MusicManagerTest, TheScenesOwnMusicIsSilentWhileTheMusicIsOff) {
    MusicManager& m = music();
    engine::GameObject& own = object("Own music");
    AudioSource& tune = own.addComponent<AudioSource>();
    tune.clip = clip("own", {.frequency = 300, .seconds = 2});
    tune.loop = true;
    tune.play();
    game::SceneMusic& scene = object("Scene").addComponent<game::SceneMusic>();
    scene.fade = 0.1f;
    scene.sceneMusic = {&tune};
    // The fade of 0.1 s takes six frames, so the manager's music is gone and what is heard next is
    // the scene's own tune.
    frames(20);
    ASSERT_FALSE(m.isPlaying()) << "the scene brings its own";
    ASSERT_GT(audio_test::rmsOf(listen(5)), 0.1);
    m.enabled(false);
    // Gives the scene a frame to notice the changed choice and mute its source.
    frames(1);
    EXPECT_LT(audio_test::rmsOf(listen(5)), 1e-4);
    EXPECT_TRUE(tune.isPlaying()) << "muted, not stopped";
    m.enabled(true);
    frames(1);
    EXPECT_FALSE(tune.mute);
}

class OneShotTest : public MusicManagerTest {
protected:
    game::AutoDestroyAudio& oneShot(engine::AssetRef<engine::AudioClip> c) {
        game::AutoDestroyAudio& a = object("Owner").addComponent<game::AutoDestroyAudio>();
        a.audioClip = std::move(c);
        // The component makes its sound object in this frame; the tests read gameObjectAudio right
        // afterwards.
        frames(1);
        return a;
    }
};

TEST_F(OneShotTest, OutlivesItsOwnerAndGoesWhenItsClipHasFinished) {
    game::AutoDestroyAudio& a = oneShot(clip("beep", {.seconds = 0.2}));
    // Copied out first, because the component it comes from is destroyed with its owner below.
    engine::Ref<engine::GameObject> player = a.gameObjectAudio;
    EXPECT_EQ(player->name(), "beep");
    // With no parent, the sound object is not taken along when the owner is destroyed.
    EXPECT_EQ(player->transform().parent(), nullptr);
    a.Play();
    world().destroy(a.gameObject());
    // Six frames are half of the 0.2 s clip, so it still sounds; the ten further frames pass its
    // end at frame 12.
    EXPECT_GT(audio_test::rmsOf(listen(6)), 0.2);
    EXPECT_TRUE(player);
    frames(10);
    EXPECT_FALSE(player);
}

TEST_F(OneShotTest, WithoutAClipItIsNamedNoneAndDestroyRemovesIt) {
    game::AutoDestroyAudio& a = oneShot(nullptr);
    engine::Ref<engine::GameObject> player = a.gameObjectAudio;
    EXPECT_EQ(player->name(), "none");
    // With no clip there is no end of playing to wait for, so the object stays until destroy() is
    // called.
    frames(5);
    EXPECT_TRUE(player);
    a.destroy();
    // The removal is checked after a frame has passed, not straight after the call.
    frames(1);
    EXPECT_FALSE(player);
}

} // namespace
