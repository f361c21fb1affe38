// Input from the platform's events: coordinates turned to pixels from the bottom left, mouse
// buttons, the back key and the screen size.
#include "engine/input/Input.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

// The screen is set to 800 by 600 for each test, and the expected pixels below follow from that.
class InputTest : public testing_support::EngineTest {
protected:
    InputTest() { input().setScreenSize(800, 600); }
    static Input& input() { return Engine::input(); }
};

// Finger events carry fractions of the screen measured from the top left: 0.25 of 800 is 200
// across, and 600 - 0.25 * 600 is 450 up.
TEST_F(InputTest, FingerPositionsArePixelsFromTheBottomLeft) {
    input().handleEvent({.type = InputEvent::Type::FingerDown,
                         .device = 3,
                         .finger = 1,
                         .position = {0.25f, 0.25f}});
    frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_FLOAT_EQ(input().getTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(input().getTouch(0).position.y, 450);
}

// Mouse events already come in pixels but count down from the top, so 50 becomes 600 - 50 = 550.
// The event names no button, which has to mean button 0.
TEST_F(InputTest, MousePositionsArePixelsFromTheBottomLeft) {
    input().handleEvent({.type = InputEvent::Type::MouseButtonDown, .position = {100, 50}});
    frames(1);
    EXPECT_TRUE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vec2(100, 550));
}

TEST_F(InputTest, InjectedInputReadsBackAtItsPixels) {
    input().injectTouch(0, TouchPhase::Began, {123, 456});
    input().injectMouseMove({321, 65});
    frames(1);
    EXPECT_NEAR(input().getTouch(0).position.x, 123, 1e-3);
    EXPECT_NEAR(input().getTouch(0).position.y, 456, 1e-3);
    EXPECT_EQ(input().mousePosition(), Vec2(321, 65));
}

TEST_F(InputTest, DeltaIsTheMoveSinceTheLastFrame) {
    input().injectTouch(0, TouchPhase::Began, {10, 10});
    frames(1);
    input().injectTouch(0, TouchPhase::Moved, {20, 30});
    input().injectTouch(0, TouchPhase::Moved, {30, 50});
    frames(1);
    // Both moves of the frame count: from (10, 10) to (30, 50) is (20, 40), not the (10, 20) of
    // the last move alone.
    EXPECT_NEAR(input().getTouch(0).deltaPosition.x, 20, 1e-3);
    EXPECT_NEAR(input().getTouch(0).deltaPosition.y, 40, 1e-3);
    frames(1);
    EXPECT_EQ(input().getTouch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(InputTest, BackIsPressedForOneFrame) {
    input().handleEvent({.type = InputEvent::Type::KeyDown, .key = InputEvent::Key::Back});
    frames(1);
    EXPECT_TRUE(input().backPressed());
    // No key-up is sent, so the press has to end with the frame and not with a release.
    frames(1);
    EXPECT_FALSE(input().backPressed());
    input().injectBack();
    frames(1);
    EXPECT_TRUE(input().backPressed());
}

TEST_F(InputTest, AKeyRepeatingIsNotBack) {
    input().handleEvent(
        {.type = InputEvent::Type::KeyDown, .key = InputEvent::Key::Escape, .repeat = true});
    frames(1);
    EXPECT_FALSE(input().backPressed());
}

TEST_F(InputTest, ATouchOutOfRangeIsLoggedAndCancelled) {
    // No finger is down, so even index 0 is out of range.
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(InputTest, ABadScreenSizeIsRefused) {
    input().setScreenSize(0, 100);
    // The height of 100 was valid, yet neither value is taken: a bad size is refused as a whole.
    EXPECT_EQ(input().screenWidth(), 800);
    EXPECT_EQ(input().screenHeight(), 600);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(InputTest, TheScreenDefaultsTo1280By720AndTheDesktop) {
    // A separate object is needed, as the fixture has already resized the engine's own.
    const Input fresh;
    EXPECT_EQ(fresh.screenWidth(), 1280);
    EXPECT_EQ(fresh.screenHeight(), 720);
    EXPECT_EQ(fresh.platform(), PlatformKind::Desktop);
}

} // namespace
