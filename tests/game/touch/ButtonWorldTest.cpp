/*
 * Presses world buttons with injected fingers and checks their sound, their look and the moment
 * they raise onTouched. A test builds its buttons, runs a frame so that they start, then touches
 * them; their listeners write to a journal that take() reads and empties. Buttons share the static
 * flag corrutineFinished: a skeleton button's press holds it false until its sequence ends, and
 * presses on other buttons are ignored meanwhile. Times are counted in frames of 1/60 s, and each
 * touch() runs one frame itself.
 */
#include "game/touch/ButtonWorld.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using game::ButtonWorld;
using game::TypeButtonWorld;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ButtonWorldTest : public touch_testing::TouchFixture {
protected:
    // A static outlives the test that changed it: left false by an unfinished press, it would
    // block the buttons of the next test.
    ButtonWorldTest() { ButtonWorld::corrutineFinished = true; }

    // A button with a sound; its onTouched writes "<name> touched" to the journal.
    ButtonWorld& button(const std::string& name, Vec2 at, TypeButtonWorld type, float time) {
        GameObject& o = object(name);
        o.transform().setPosition(Vec3(at, 0));
        o.addComponent<BoxCollider2D>();
        // The clip gives a press something to play, which is what sounds() looks for.
        auto& sound = o.addComponent<AudioSource>();
        sound.clip = Engine::resources().load<AudioClip>("audio/beep");
        auto& b = o.addComponent<ButtonWorld>();
        b.type = type;
        b.time = time;
        // The name is captured by copy because the listener is called long after this function has
        // returned.
        b.onTouched.addListener([this, name] { journal.push_back(name + " touched"); });
        return b;
    }
    ButtonWorld& skeletonButton(const std::string& name, Vec2 at, float time) {
        ButtonWorld& b = button(name, at, TypeButtonWorld::SpineSkeleton, time);
        auto& skeleton = b.gameObject().addComponent<SkeletonAnimation>();
        skeleton.animation = "idle";
        skeleton.setSkeletonData(
            Engine::resources().load<SkeletonData>("skeletons/button/skeleton"));
        return b;
    }
    static bool sounds(const ButtonWorld& b) {
        return b.gameObject().getComponent<AudioSource>()->isPlaying();
    }
    // Reads track 0 only; "nothing" stands both for a missing state and for an empty track.
    static std::string playing(const ButtonWorld& b) {
        const AnimationState* state =
            b.gameObject().getComponent<SkeletonAnimation>()->animationState();
        const Animation* animation = state ? state->current(0).animation() : nullptr;
        return animation ? animation->name : "nothing";
    }
    // Frames for that many seconds, at least one.
    void seconds(double s) { frames(std::max(1, int(s * 60 + 0.5))); }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

TEST_F(ButtonWorldTest, APressSoundsAndRaisesOnTouchedAfterItsTime) {
    ButtonWorld& b = button("drum", {0, 0}, TypeButtonWorld::None, 0.5f);
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_TRUE(sounds(b));
    // 0.4 s is 24 frames and the 0.15 s below is 9 more: 33 frames after the press, with the
    // button's 0.5 s falling at 30.
    seconds(0.4);
    EXPECT_THAT(take(), IsEmpty());
    seconds(0.15);
    EXPECT_THAT(take(), ElementsAre("drum touched"));
}

TEST_F(ButtonWorldTest, QuickPressesEachRaiseOnTouched) {
    button("drum", {0, 0}, TypeButtonWorld::ScaleAnimation, 0.3f);
    frames(1);
    tap({0, 0});
    // Comes two frames after the first press, well inside its 0.3 s. Both are still raised, so a
    // new press neither cancels nor replaces one that is waiting.
    tap({0, 0});
    seconds(0.35);
    EXPECT_THAT(take(), ElementsAre("drum touched", "drum touched"));
}

TEST_F(ButtonWorldTest, SpriteSwapWithoutASpriteOnlySoundsAndRaises) {
    ButtonWorld& b = button("bell", {0, 0}, TypeButtonWorld::SpriteSwap, 0.2f);
    auto& renderer = b.gameObject().addComponent<SpriteRenderer>();
    // Whatever the renderer starts with; as no pressedSprite is set, the press has to leave it
    // alone.
    const AssetRef<Sprite> look = renderer.sprite;
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_TRUE(sounds(b));
    EXPECT_EQ(renderer.sprite, look);
    EXPECT_EQ(b.transform().localScale(), Vec3(1));
    seconds(0.25);
    EXPECT_THAT(take(), ElementsAre("bell touched"));
}

TEST_F(ButtonWorldTest, APressedSpriteShowsUntilTheRelease) {
    ButtonWorld& b = button("bell", {0, 0}, TypeButtonWorld::SpriteSwap, 0);
    auto& renderer = b.gameObject().addComponent<SpriteRenderer>();
    renderer.sprite = Engine::resources().load<Sprite>("render/quad");
    b.pressedSprite = Engine::resources().load<Sprite>("render/pivoted");
    frames(1);
    const AssetRef<Sprite> normal = renderer.sprite;
    touch(TouchPhase::Began, {0, 0});
    EXPECT_EQ(renderer.sprite, b.pressedSprite);
    // Let go three units away from the button: the normal sprite comes back even when the finger
    // is no longer over it.
    touch(TouchPhase::Ended, {3, 0});
    EXPECT_EQ(renderer.sprite, normal);
}

TEST_F(ButtonWorldTest, AScaleButtonBouncesFromItsOwnScale) {
    ButtonWorld& b = button("drum", {0, 0}, TypeButtonWorld::ScaleAnimation, 0);
    b.scale = 1.4f;
    frames(1);
    tap({0, 0});
    // With the tap's own two frames this stops part-way through the bounce. The scale must be
    // clearly above 1 here, or the restart checked below would prove nothing.
    frames(8);
    const float midway = b.transform().localScale().x;
    EXPECT_GT(midway, 1.1f);
    touch(TouchPhase::Began, {0, 0});
    // If the second bounce took the midway scale as its start, the button would settle at the
    // wrong size.
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1) << "a second press starts again";
    seconds(0.6);
    EXPECT_FLOAT_EQ(b.transform().localScale().x, 1);
}

TEST_F(ButtonWorldTest, ASkeletonPressBlocksEveryWorldButtonUntilItsSequenceEnds) {
    ButtonWorld& machine = skeletonButton("machine", {0, 0}, 0.5f);
    ButtonWorld& drum = button("drum", {3, 0}, TypeButtonWorld::None, 0);
    frames(1);
    tap({0, 0});
    EXPECT_EQ(playing(machine), "button");
    EXPECT_FALSE(ButtonWorld::corrutineFinished);
    // Dropped, not held back: the drum has no delay, yet the journal further down holds only the
    // machine's entry.
    tap({3, 0});
    EXPECT_FALSE(sounds(drum)) << "not even its sound";
    // The machine plays "button" for 0.5 s, then "idle" for 0.2 s, then raises. Counting the
    // frames of the taps, this check falls 36 frames (0.6 s) after the press and the next one at
    // 48 (0.8 s), one on each side of the 0.7 s mark.
    seconds(0.55);
    EXPECT_EQ(playing(machine), "idle");
    EXPECT_THAT(take(), IsEmpty()) << "idle for 0.2 s before it raises";
    seconds(0.2);
    EXPECT_THAT(take(), ElementsAre("machine touched"));
    EXPECT_TRUE(ButtonWorld::corrutineFinished);
    tap({3, 0});
    EXPECT_TRUE(sounds(drum));
}

TEST_F(ButtonWorldTest, ASkeletonButtonGoneMidPressFreesTheOthers) {
    ButtonWorld& machine = skeletonButton("machine", {0, 0}, 1);
    ButtonWorld& drum = button("drum", {3, 0}, TypeButtonWorld::None, 0);
    frames(1);
    tap({0, 0});
    // The sequence that would set the flag back ends with its object, so the flag has to be
    // released when the button goes, or the drum would stay blocked.
    world().destroy(machine.gameObject());
    frames(1);
    EXPECT_TRUE(ButtonWorld::corrutineFinished);
    tap({3, 0});
    EXPECT_TRUE(sounds(drum));
}

TEST_F(ButtonWorldTest, APressOverTheInterfaceDoesNothing) {
    ButtonWorld& drum = button("drum", {0, 0}, TypeButtonWorld::None, 0);
    // Covers the whole screen, so the drum's point lies beneath it.
    interfaceElement({0, 0}, kScreen);
    frames(1);
    tap({0, 0});
    // With a time of 0 a press that got through would have been raised by now.
    frames(1);
    EXPECT_FALSE(sounds(drum));
    EXPECT_THAT(take(), IsEmpty());
}

} // namespace
