/*
 * Drives the loading screen frame by frame and checks what it shows, which scene is active and how
 * long each step lasts. Durations come from the screen's own fields through framesFor: with the
 * fixture's values a transition covers for 30 frames, holds for 15 and uncovers for 30, 75 in all.
 * Most tests build a screen, run a frame so that it has started, make a request and then count
 * frames until onTransition drops. Loads towards the menu finish on a worker thread, so there the
 * expected end is worked out from the frame in which the scene appeared. The remaining tests look
 * at the random dance, the bar, the gradient and what happens to a second copy of the screen.
 */
#include "game/flow/GameLoadingScreen.h"

#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "LoadingScreenFixture.h"

#include <gmock/gmock.h>
#include <set>

using namespace engine;
using flow_testing::framesFor;
using game::GameLoadingScreen;

namespace {

class GameLoadingScreenTest : public flow_testing::LoadingScreenFixture {
protected:
    // What one frame of a transition looks like.
    struct Seen {
        std::string scene;
        bool onTransition;
        bool overlayActive;
        float fadeAlpha;
    };
    Seen look(const GameLoadingScreen& screen) const {
        return {activeScene(), screen.onTransition, screen.LoadingScreen->activeSelf(),
                screen.Fade->color.a};
    }
    // The first frame (counted from 1 after the call) at which `holds` is true; 0 for none.
    template <class Holds> int firstFrame(int count, Holds holds) {
        // The frame is run before the test, so the earliest answer is 1 and 0 is free to mean "not
        // within count frames". framesUntil differs: it tests first and can return 0.
        for (int frame = 1; frame <= count; ++frame) {
            frames(1);
            if (holds()) {
                return frame;
            }
        }
        return 0;
    }
};

TEST_F(GameLoadingScreenTest, ATransitionToAMinigameCoversLoadsHoldsAndUncoversOnTime) {
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    screen.doTransitionToMg("Second");
    EXPECT_TRUE(screen.onTransition);
    EXPECT_TRUE(screen.LoadingScreen->activeSelf()) << "the cover step shows the overlay at once";

    const int load = framesFor(screen.startTime);
    const int finish =
        framesFor(screen.startTime) + framesFor(screen.pauseTime) + framesFor(screen.endTime);
    // Entry i holds the state after frame i + 1. With load = 30 and finish = 75, seen[28] is the
    // last frame before the scene changes and seen[29] the one that changes it; seen[73] is the
    // last frame of the transition and seen[74] the first without it.
    std::vector<Seen> seen;
    for (int frame = 1; frame <= finish + 1; ++frame) {
        frames(1);
        seen.push_back(look(screen));
    }
    EXPECT_EQ(seen[load - 2].scene, "") << "not loaded before the cover has ended";
    EXPECT_EQ(seen[load - 1].scene, "Second");
    EXPECT_FLOAT_EQ(seen[load - 1].fadeAlpha, 1) << "the screen is covered when the scene changes";
    EXPECT_TRUE(seen[finish - 2].onTransition);
    EXPECT_TRUE(seen[finish - 2].overlayActive);
    EXPECT_FALSE(seen[finish - 1].onTransition);
    EXPECT_FALSE(seen[finish - 1].overlayActive);
    EXPECT_FLOAT_EQ(seen[finish - 1].fadeAlpha, screen.Off.a);
    EXPECT_EQ(GameLoadingScreen::myGameLoadingScreen.get(), &screen) << "it survived the change";
}

TEST_F(GameLoadingScreenTest, ARequestDuringATransitionIsDroppedAndOneAfterItIsTaken) {
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    screen.doTransitionToMg("Second");
    frames(2);
    // All three kinds of request are tried while the first is running, since each has to respect
    // onTransition by itself. A queued one would show up as another scene or a later end.
    screen.doTransitionToMg("First");
    screen.doTransitionToMain();
    screen.doSimpleTransition();
    const int finish = framesUntil([&] { return !screen.onTransition; });
    EXPECT_EQ(activeScene(), "Second");
    // Two of the 75 frames had passed before the counting began, which leaves 73.
    EXPECT_EQ(finish, framesFor(1.25) - 2) << "the dropped calls did not lengthen it";

    screen.doTransitionToMg("First");
    framesUntil([&] { return !screen.onTransition; });
    EXPECT_EQ(activeScene(), "First");
}

// The first look at the load is in the frame that starts it; the later ones 0.5 s apart.
TEST_F(GameLoadingScreenTest, TheWayBackToTheMenuLooksAtItsLoadEveryHalfSecond) {
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    screen.doTransitionToMain();
    // The file is parsed on a worker thread: a frame of a test takes far less time than that.
    const int loaded = firstFrame(100000, [] { return activeScene() == "Second"; });
    // This also stops the test when the scene never appeared, as firstFrame then returns 0. The
    // sum below needs loaded to be no smaller than the cover's length.
    ASSERT_GE(loaded, framesFor(screen.startTime)) << "scene 1 of the list loads";
    // The second count starts after the frame in which the scene appeared, so loaded is added to
    // give the end in frames since the request.
    const int finish = firstFrame(100000, [&] { return !screen.onTransition; }) + loaded;
    // The look in the frame that starts the load cannot see it done (it is made at the end of
    // a frame); the first later look after the frame that made it can.
    const int later = (loaded - framesFor(screen.startTime) + framesFor(0.5)) / framesFor(0.5);
    EXPECT_EQ(finish, framesFor(screen.startTime) + later * framesFor(0.5) +
                          framesFor(screen.pauseTime) + framesFor(screen.endTime));
}

TEST_F(GameLoadingScreenTest, ASceneThatCannotLoadLeavesTheCurrentOneUncovered) {
    // A named scene is made active first, so that "still the current one" can be told from the
    // empty name of a run that has loaded nothing.
    Engine::scenes().loadNow(*Engine::scenes().sceneNamed("Second"));
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    screen.doTransitionToMg("Missing");
    // The failed load neither shortens nor lengthens the transition: the overlay still goes
    // through all 75 frames and comes off, so the player is not left behind a covered screen.
    EXPECT_EQ(framesUntil([&] { return !screen.onTransition; }), framesFor(1.25));
    EXPECT_EQ(activeScene(), "Second");
    EXPECT_FALSE(screen.LoadingScreen->activeSelf());
    EXPECT_THAT(takeErrors(), testing::Contains(testing::HasSubstr("NoSuchFile")));
}

TEST_F(GameLoadingScreenTest, TheSimpleTransitionCallsItsHandlerOnceEachTimeWhileCovered) {
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    screen.doSimpleTransition();
    EXPECT_EQ(framesUntil([&] { return !screen.onTransition; }), framesFor(1.25))
        << "with no handler it covers, holds and uncovers";

    int calls = 0;
    float alphaAtCall = -1;
    // The handler is set once and has to stay set, since the second transition expects it to be
    // called again. It holds references to this test's locals, so each transition is run to its
    // end before they go out of scope.
    screen.setOnCompleteFade([&] {
        ++calls;
        alphaAtCall = screen.Fade->color.a;
    });
    for (int transition = 1; transition <= 2; ++transition) {
        screen.doSimpleTransition();
        framesUntil([&] { return !screen.onTransition; });
        EXPECT_EQ(calls, transition);
    }
    // Sequences resume before tweens step: the cover's last step comes later in that frame.
    EXPECT_GT(alphaAtCall, 0.99f);
    EXPECT_EQ(activeScene(), "") << "no scene was loaded";
}

TEST_F(GameLoadingScreenTest, EachOfTheFiveDancesIsChosenAndNoOther) {
    GameLoadingScreen& screen = makeLoadingScreen();
    // The dancer sits under the overlay, which is built inactive; it is activated and given a
    // frame before its animation state is read.
    screen.LoadingScreen->setActive(true);
    frames(1);
    std::set<std::string> danced;
    // Fixed seeds make each run draw the same dances. With five equally likely dances, 200 draws
    // would miss one with a chance of about 5 * 0.8^200, which is practically nil, so a missing
    // name points to the choice and not to bad luck.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        Engine::random().seed(seed);
        screen.RandomDance();
        const TrackEntry entry = screen.DancingElf->animationState()->current(0);
        ASSERT_TRUE(entry) << "seed " << seed;
        danced.insert(entry.animation()->name);
    }
    EXPECT_EQ(danced,
              (std::set<std::string>{"Dance-1", "Dance-2", "Dance-3", "Dance-4", "Dance-5"}));
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

TEST_F(GameLoadingScreenTest, TheBarPopsInAndShrinksAwayOverItsBounceTime) {
    GameLoadingScreen& screen = makeLoadingScreen();
    frames(1);
    Transform& bar = screen.progressBar->transform();
    screen.BarProgressAnim(true);
    // The scale is zero straight after the call, before any frame has run, so the bar cannot flash
    // at full size first.
    EXPECT_EQ(bar.localScale(), Vec3(0));
    // A bounce time of 0.25 s is 15 frames: after 14 the bar is still below full size, and the
    // fifteenth brings it to exactly 1.
    frames(framesFor(screen.barProgressBounceTime) - 1);
    EXPECT_LT(bar.localScale().x, 1);
    frames(1);
    EXPECT_EQ(bar.localScale(), Vec3(1));
    screen.BarProgressAnim(false);
    frames(framesFor(screen.barProgressBounceTime));
    EXPECT_EQ(bar.localScale(), Vec3(0));

    // A duration of zero must not leave the bar stuck or divide by zero; each animation then
    // reaches its end value in a single frame.
    screen.barProgressBounceTime = 0;
    screen.BarProgressAnim(true);
    frames(1);
    EXPECT_EQ(bar.localScale(), Vec3(1)) << "at once at full size";
    screen.BarProgressAnim(false);
    frames(1);
    EXPECT_EQ(bar.localScale(), Vec3(0)) << "and gone at once";
}

TEST_F(GameLoadingScreenTest, TheGradientIsOnePixelWidePerStopAtAHundredPixelsAUnit) {
    GameLoadingScreen& screen = makeLoadingScreen();
    // No frame has been run yet: the gradient and the transform are already set up when the batch
    // in makeLoadingScreen ends and the screen wakes.
    ASSERT_TRUE(screen.backgroundImage);
    const auto& sprite = screen.backgroundImage->sprite;
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture().width(), 1);
    // One row for each of the fixture's three colours, so changing backgroundColors there changes
    // this height too.
    EXPECT_EQ(sprite->texture().height(), 3);
    EXPECT_EQ(sprite->area().height, 3);
    EXPECT_EQ(sprite->pivot(), Vec2(0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    // Child 0 of the root is the overlay, and child 1 of the overlay is the panel. The screen
    // finds the panel by this order, so a scene that puts its children in another order would give
    // it a different transform.
    EXPECT_EQ(screen.myTransform.get(), screen.transform()
                                            .getChild(0)
                                            ->getChild(1)
                                            ->gameObject()
                                            .getComponent<ui::RectTransform>());
    EXPECT_EQ(screen.Fade->color, screen.Off) << "uncovered from the start";
}

TEST_F(GameLoadingScreenTest, NoGradientStopsIsRefusedWithAnError) {
    GameLoadingScreen* made = nullptr;
    {
        // The outer batch holds back the waking that would otherwise come at the end of
        // makeLoadingScreen's own batch. Without it the gradient would be built from the three
        // default colours before they are cleared.
        World::LifecycleBatch batch(world());
        made = &makeLoadingScreen();
        made->backgroundColors.clear();
    }
    GameLoadingScreen& screen = *made;
    EXPECT_FALSE(screen.backgroundImage && screen.backgroundImage->sprite);
    EXPECT_THAT(takeErrors(), testing::Contains(testing::HasSubstr("backgroundColors")));
}

TEST_F(GameLoadingScreenTest, ASecondOverlayDestroysItselfAndLeavesTheRunningOneAlone) {
    GameLoadingScreen& first = makeLoadingScreen();
    frames(1);
    first.doTransitionToMg("Second");
    // Frame 31 is the first after the scene change and lies within the 15-frame hold, so the fade
    // should stand still and any change to its alpha comes from the second copy.
    frames(framesFor(first.startTime) + 1);
    ASSERT_EQ(activeScene(), "Second");
    const float alpha = first.Fade->color.a;

    // A Ref turns empty when its object is destroyed, which a plain reference could not show.
    const Ref<GameLoadingScreen> second = &makeLoadingScreen();
    frames(1);
    EXPECT_FALSE(second) << "the copy that came later is gone";
    EXPECT_EQ(GameLoadingScreen::myGameLoadingScreen.get(), &first);
    EXPECT_TRUE(first.onTransition);
    EXPECT_FLOAT_EQ(first.Fade->color.a, alpha) << "its fade was not touched";
    EXPECT_EQ(framesUntil([&] { return !first.onTransition; }),
              framesFor(first.pauseTime) + framesFor(first.endTime) - 2);
}

} // namespace
