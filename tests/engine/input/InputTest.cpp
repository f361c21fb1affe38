// Input from platform events: coordinates turned to pixels from the bottom left, events the
// platform synthesises filtered out, mouse buttons, the back key and the screen size.
#include "engine/input/Input.h"

#include "support/EngineTest.h"

#include <SDL_events.h>
#include <SDL_touch.h>

using namespace engine;

namespace {

SDL_Event finger(Uint32 type, SDL_TouchID device, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

class InputTest : public testing_support::EngineTest {
protected:
    InputTest() { input().setScreenSize(800, 600); }
    static Input& input() { return Engine::input(); }
};

TEST_F(InputTest, FingerPositionsArePixelsFromTheBottomLeft) {
    input().handleEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_FLOAT_EQ(input().getTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(input().getTouch(0).position.y, 450);
}

TEST_F(InputTest, MousePositionsArePixelsFromTheBottomLeft) {
    input().handleEvent(button(SDL_MOUSEBUTTONDOWN, 0, 100, 50));
    frames(1);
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
    EXPECT_NEAR(input().getTouch(0).deltaPosition.x, 20, 1e-3);
    EXPECT_NEAR(input().getTouch(0).deltaPosition.y, 40, 1e-3);
    frames(1);
    EXPECT_EQ(input().getTouch(0).deltaPosition, Vec2(0, 0));
}

TEST_F(InputTest, TouchesMadeFromTheMouseAreIgnored) {
    input().handleEvent(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f));
    frames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, ClicksMadeFromTouchesAreIgnored) {
    input().handleEvent(button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 100, 50));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 300;
    input().handleEvent(motion);
    frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vec2(0, 0));
}

TEST_F(InputTest, BackIsPressedForOneFrame) {
    input().handleEvent(key(SDLK_AC_BACK, 0));
    frames(1);
    EXPECT_TRUE(input().backPressed());
    frames(1);
    EXPECT_FALSE(input().backPressed());
    input().injectBack();
    frames(1);
    EXPECT_TRUE(input().backPressed());
}

TEST_F(InputTest, HeldKeysRepeatingAndOtherKeysAreNotBack) {
    input().handleEvent(key(SDLK_ESCAPE, 1));
    input().handleEvent(key(SDLK_SPACE, 0));
    frames(1);
    EXPECT_FALSE(input().backPressed());
}

TEST_F(InputTest, ATouchOutOfRangeIsLoggedAndCancelled) {
    EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(InputTest, ABadScreenSizeIsRefused) {
    input().setScreenSize(0, 100);
    EXPECT_EQ(input().screenWidth(), 800);
    EXPECT_EQ(input().screenHeight(), 600);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(InputTest, TheScreenDefaultsTo1280By720AndTheDesktop) {
    const Input fresh;
    EXPECT_EQ(fresh.screenWidth(), 1280);
    EXPECT_EQ(fresh.screenHeight(), 720);
    EXPECT_EQ(fresh.platform(), PlatformKind::Desktop);
}

} // namespace
