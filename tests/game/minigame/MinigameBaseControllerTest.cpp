/*
 * Checks when a minigame component is set up and what its clip playback returns, using a subclass
 * that records its set-up instead of playing a game. Running frames is what sets the component up,
 * so the clip tests run a frame before they play. The clip tests differ in whether the object also
 * carries an audio source.
 */
#include "game/minigame/MinigameBaseController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTest.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// The smallest minigame: it counts what it is asked to do.
class CountingMinigame : public game::MinigameBaseController {
public:
    int inits = 0;
    bool startedWhenInit = false;
    void Init() override {
        ++inits;
        // Copied during Init, because after the frames the flag could no longer show whether it
        // was already true here.
        startedWhenInit = startFunctionRun;
    }
    void Restart() override {}
    void Exit() override {}
};

class MinigameBaseControllerTest : public audio_test::AudioTest {};

TEST_F(MinigameBaseControllerTest, ItSetsItselfUpOnceBeforeItsFirstFrame) {
    GameObject& o = object("Minigame");
    o.addComponent<AudioSource>();
    auto& game = o.addComponent<CountingMinigame>();
    EXPECT_EQ(game.inits, 0);
    frames(3);
    EXPECT_EQ(game.inits, 1);
    EXPECT_TRUE(game.startedWhenInit);
}

TEST_F(MinigameBaseControllerTest, PlayingAClipAnswersItsLength) {
    GameObject& o = object("Minigame");
    AudioSource& speaker = o.addComponent<AudioSource>();
    speaker.playOnAwake = false;
    auto& game = o.addComponent<CountingMinigame>();
    frames(1);
    const auto tone = clip("beep", {.seconds = 1.5});
    // The length is measured from the clip, so it is compared within a thousandth and not exactly.
    EXPECT_NEAR(game.playAudioClip(tone), 1.5f, 1e-3f);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_EQ(speaker.clip, tone);
}

TEST_F(MinigameBaseControllerTest, WithoutAnAudioSourceAClipIsRefusedWithAnError) {
    auto& game = object("Minigame").addComponent<CountingMinigame>();
    frames(1);
    EXPECT_EQ(game.playAudioClip(clip("beep")), 0);
    EXPECT_EQ(takeErrors().size(), 1u);
}

} // namespace
