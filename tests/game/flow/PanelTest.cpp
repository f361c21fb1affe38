// Panels that slide in and out, the button that opens them, and a sound that outlives its
// scene.
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/flow/ModalAnimation.h"
#include "game/flow/OpenPanel.h"
#include "game/flow/SoundTransition.h"
#include "LoadingScreenFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using flow_testing::framesFor;
using game::ModalAnimation;
using Direction = ModalAnimation::AnimationDirection;

namespace {

class PanelTest : public flow_testing::LoadingScreenFixture {
protected:
    static AssetRef<AudioClip> beep() { return Engine::resources().load<AudioClip>("audio/beep"); }
    // A panel resting at (600, 300).
    ModalAnimation& panel(Direction enter, float delay) {
        // The batch holds back waking until the position and settings are in place. The panel
        // takes the position it wakes with as its resting place, so setting it later would change
        // where the slide ends.
        World::LifecycleBatch batch(world());
        GameObject& o = object("Panel");
        o.transform().setPosition({600, 300, 0});
        auto& modal = o.addComponent<ModalAnimation>();
        modal.enterDirection = enter;
        modal.exitDirection = Direction::Bottom;
        modal.delay = delay;
        // At 1/60 s a frame the entrance takes 30 frames and the exit 15; the frame counts in the
        // tests below rest on these two durations.
        modal.enterDuration = 0.5f;
        modal.exitDuration = 0.25f;
        modal.enterEase = Ease::Linear;
        modal.enterSound = beep();
        return modal;
    }
    static Vec2 at(const Component& c) { return Vec2(c.transform().position()); }
    static bool playing(const ModalAnimation& modal) {
        // A panel may carry more than one audio source, so each is asked instead of just the
        // first.
        for (AudioSource* source : modal.gameObject().getComponents<AudioSource>()) {
            if (source->isPlaying()) {
                return true;
            }
        }
        return false;
    }
};

struct EntranceCase {
    const char* name;
    Direction direction;
    // The offset from the resting place at the start of the slide: a full screen width of 1280 or
    // height of 720, so the panel begins out of sight wherever it rests. Up is positive y.
    Vec2 away;
};

class PanelEntrance : public PanelTest, public testing::WithParamInterface<EntranceCase> {};

TEST_P(PanelEntrance, StartsOneScreenAwayAndSlidesToItsPlace) {
    ModalAnimation& modal = panel(GetParam().direction, 0);
    frames(1);
    EXPECT_EQ(at(modal), Vec2(600, 300) + GetParam().away);
    // The first frame only puts the panel at the edge, and the slide takes the 30 after it. The
    // comparison is exact, so the panel has to land on its place and not merely near it.
    frames(framesFor(0.5));
    EXPECT_EQ(at(modal), Vec2(600, 300));
    EXPECT_TRUE(modal.runAgain());
}

INSTANTIATE_TEST_SUITE_P(Sides, PanelEntrance,
                         testing::Values(EntranceCase{"Top", Direction::Top, {0, 720}},
                                         EntranceCase{"Right", Direction::Right, {1280, 0}},
                                         EntranceCase{"Bottom", Direction::Bottom, {0, -720}},
                                         EntranceCase{"Left", Direction::Left, {-1280, 0}}),
                         [](const testing::TestParamInfo<EntranceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PanelTest, ADelayedEntranceWaitsOffScreenWhileItsSoundAlreadyPlays) {
    ModalAnimation& modal = panel(Direction::Left, 0.5f);
    frames(1);
    EXPECT_TRUE(playing(modal)) << "the sound plays at once";
    frames(framesFor(0.5));
    EXPECT_EQ(at(modal), Vec2(600 - 1280, 300)) << "still waiting out its delay";
    // After 31 frames the 30-frame delay has just run out and the panel has not moved; two more
    // show it under way. The last check comes at frame 63, past the end of the slide at about 61.
    frames(2);
    EXPECT_GT(at(modal).x, 600 - 1280);
    frames(framesFor(0.5));
    EXPECT_EQ(at(modal), Vec2(600, 300));
}

TEST_F(PanelTest, AHiddenPanelSlidesInAgainWhenActivated) {
    ModalAnimation& modal = panel(Direction::Left, 0);
    int exits = 0;
    modal.onCompleteExit.addListener([&] { ++exits; });
    frames(framesFor(0.5) + 1);
    modal.hide();
    // Fourteen of the exit's 15 frames: the panel is still on its way down. The two after that
    // take it past the end, where the listener is called once and the object is switched off.
    frames(framesFor(0.25) - 1);
    EXPECT_LT(at(modal).y, 300) << "leaving downwards";
    frames(2);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(modal.gameObject().activeSelf());
    EXPECT_EQ(at(modal), Vec2(600, 300)) << "put back at its place while hidden";

    modal.gameObject().setActive(true);
    // No frame lies between activation and this check, so the panel has to move to the edge as
    // part of being activated. Otherwise it would be drawn once at its resting place before
    // sliding in.
    EXPECT_EQ(at(modal), Vec2(600 - 1280, 300)) << "back at the edge";
    frames(framesFor(0.5) + 1);
    EXPECT_EQ(at(modal), Vec2(600, 300));
}

TEST_F(PanelTest, OpenPanelAddsAButtonWhoseClickShowsThePanel) {
    GameObject& shown = object("Shown");
    shown.setActive(false);
    auto& open = object("Open").addComponent<game::OpenPanel>();
    open.panel = &shown;
    open.sound = beep();
    frames(1);
    // The object was made without a button, so one found here was added by OpenPanel when it
    // started. The frame above is needed for that.
    auto* button = open.gameObject().getComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    button->press();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(open.gameObject().getComponent<AudioSource>()->isPlaying());
}

TEST_F(PanelTest, APlayedSoundOutlivesItsSceneAndThenRemovesItself) {
    // The idle twin shows that playing the sound is what spares an object from the scene change,
    // and not merely having the component.
    auto& idle = object("Idle").addComponent<game::SoundTransition>();
    idle.sound = beep();
    auto& played = object("Played").addComponent<game::SoundTransition>();
    played.sound = beep();
    frames(1);
    const Ref<game::SoundTransition> kept = &played;
    played.playSound();
    Engine::scenes().loadScene("Second");
    // The scene change takes effect within this frame. From here on the object is reached through
    // the Ref, since the plain reference dangles once the sound has ended and the object is gone.
    frames(1);
    ASSERT_TRUE(kept) << "the scene change spared it";
    EXPECT_EQ(GameObject::find("Idle"), nullptr) << "one never played stays with its scene";
    const int ran = framesUntil([&] { return !kept; });
    EXPECT_FALSE(kept) << "gone after " << ran << " frames";
}

} // namespace
