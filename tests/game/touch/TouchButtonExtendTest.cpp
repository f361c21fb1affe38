/*
 * Checks the two ways a TouchButtonExtend can be pressed: as an interface element, which sets
 * `pressed`, and as a collider in the world, which sets `istouching`. Both lead to the same three
 * events, and each flag raises onPressed once a frame while it is set. The listeners write to a
 * journal, so the tests check the order of the calls as well as their number.
 */
#include "game/touch/TouchButtonExtend.h"

#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using game::TouchButtonExtend;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TouchButtonExtendTest : public touch_testing::TouchFixture {
protected:
    TouchButtonExtend& listened(TouchButtonExtend& b) {
        b.onPressBegan.addListener([this] { journal.push_back("began"); });
        b.onPressed.addListener([this] { journal.push_back("pressed"); });
        b.onPressEnded.addListener([this] { journal.push_back("ended"); });
        return b;
    }
    // An interface element over the screen's lower-left 200 × 200 pixels.
    TouchButtonExtend& element() {
        return listened(interfaceElement({0, 0}, {200, 200}).addComponent<TouchButtonExtend>());
    }
    // Takes screen pixels, unlike the fixture's touch(), since the element is laid out in pixels.
    void touchScreen(TouchPhase phase, Vec2 at) {
        Engine::input().injectTouch(0, phase, at);
        frames(1);
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

TEST_F(TouchButtonExtendTest, AnElementPressedIsToldEveryFrameUntilReleased) {
    TouchButtonExtend& button = element();
    frames(1);
    touchScreen(TouchPhase::Began, {100, 100});
    EXPECT_TRUE(button.pressed);
    frames(1);
    touchScreen(TouchPhase::Ended, {100, 100});
    EXPECT_FALSE(button.pressed);
    // A frame after the release adds no further "pressed".
    frames(1);
    EXPECT_THAT(take(), ElementsAre("began", "pressed", "pressed", "ended"));
}

TEST_F(TouchButtonExtendTest, DraggedOffTheElementItEndsOnceAtTheExit) {
    element();
    frames(1);
    touchScreen(TouchPhase::Began, {100, 100});
    // Throws away what the press raised, so the next check sees the exit alone.
    take();
    touchScreen(TouchPhase::Moved, {600, 400});
    EXPECT_THAT(take(), ElementsAre("ended"));
    touchScreen(TouchPhase::Moved, {100, 100});
    touchScreen(TouchPhase::Ended, {100, 100});
    EXPECT_THAT(take(), IsEmpty()) << "entering again and letting go end nothing more";
}

TEST_F(TouchButtonExtendTest, AColliderPressedIsToldEveryFrameUntilReleased) {
    TouchButtonExtend& button = listened(boxWith<TouchButtonExtend>("lever", {0, 0}));
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_TRUE(button.istouching);
    // Far off the box, yet the press goes on until the finger lifts, whereas an element's press
    // ends at the exit.
    touch(TouchPhase::Moved, {4, 0});
    touch(TouchPhase::Ended, {4, 0});
    EXPECT_FALSE(button.istouching);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("began", "pressed", "pressed", "ended"));
}

TEST_F(TouchButtonExtendTest, BothPressesHeldMeanTwoCallsAFrame) {
    TouchButtonExtend& button = listened(boxWith<TouchButtonExtend>("lever", {0, 0}));
    frames(1);
    // The flags are set by hand, so no "began" is raised; each flag brings its own call.
    button.pressed = true;
    button.istouching = true;
    frames(1);
    EXPECT_THAT(take(), ElementsAre("pressed", "pressed"));
}

} // namespace
