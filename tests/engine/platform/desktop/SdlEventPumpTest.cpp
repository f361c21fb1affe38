// SDL's events as the engine's input reads them: fingers and the mouse where they are, the
// touches and clicks SDL makes from each other left out, the keys that mean back, focus loss
// and quitting.
#include "engine/platform/desktop/SdlEventPump.h"

#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <SDL_events.h>
#include <SDL_touch.h>

using namespace engine;
using platform::fromSdl;

namespace {

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left. The device id
// tells a real touch screen from touches SDL makes out of the mouse.
SDL_Event finger(Uint32 type, SDL_TouchID device, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = 1;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Mouse positions are whole pixels from the top left, unlike a finger's fractions. The `which`
// field names the mouse, or is SDL_TOUCH_MOUSEID for a click made from a touch.
SDL_Event button(Uint32 type, Uint32 which, Uint8 sdlButton, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = sdlButton;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(Uint32 which, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A repeat other than 0 marks a key press the system sends again while the key is held down.
SDL_Event key(SDL_Keycode sym, Uint8 repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    return event;
}

// Enough for events told apart by type alone; the rest of the union stays zero.
SDL_Event ofType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Every test works on a screen of 800 × 600, which the expected positions are computed from. An
// SDL event goes through fromSdl() and reaches the input only if that gives something; the tests
// then run a frame before they look at the input's state.
class SdlEventPumpTest : public testing_support::EngineTest {
protected:
    SdlEventPumpTest() { input().setScreenSize(800, 600); }
    static Input& input() { return Engine::input(); }
    static void send(const SDL_Event& event) {
        if (const auto read = fromSdl(event)) {
            input().handleEvent(*read);
        }
    }
};

TEST_F(SdlEventPumpTest, FingerPositionsArePixelsFromTheBottomLeft) {
    send(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    frames(1);
    ASSERT_EQ(input().touchCount(), 1);
    // A quarter of 800 is 200 across. A quarter of 600 is 150 down from the top, which is 450 up
    // from the bottom.
    EXPECT_FLOAT_EQ(input().getTouch(0).position.x, 200);
    EXPECT_FLOAT_EQ(input().getTouch(0).position.y, 450);
}

TEST_F(SdlEventPumpTest, MouseButtonsAndPositionsArePixelsFromTheBottomLeft) {
    send(button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 100, 50));
    frames(1);
    // The right button is number 1 for the engine and the left is 0, not SDL's own numbering. The
    // position is flipped as for fingers: 50 from the top is 600 - 50 = 550 from the bottom.
    EXPECT_TRUE(input().getMouseButtonDown(1));
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vec2(100, 550));
    send(button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_RIGHT, 100, 50));
    send(motion(0, 300, 100));
    frames(1);
    EXPECT_TRUE(input().getMouseButtonUp(1));
    EXPECT_EQ(input().mousePosition(), Vec2(300, 500));
}

TEST_F(SdlEventPumpTest, TouchesMadeFromTheMouseAreIgnored) {
    send(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f));
    frames(1);
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlEventPumpTest, ClicksMadeFromTouchesAreIgnored) {
    send(button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 100, 50));
    // Had this motion been read, the mouse would stand at (300, 600), so the untouched (0, 0)
    // below shows that it was dropped along with the click.
    send(motion(SDL_TOUCH_MOUSEID, 300, 0));
    frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    EXPECT_EQ(input().mousePosition(), Vec2(0, 0));
}

TEST_F(SdlEventPumpTest, EscapeAndTheBackKeyAreBackOnlyWhenFirstPressed) {
    const struct {
        SDL_Keycode sym;
        Uint8 repeat;
        bool back;
    } cases[] = {{SDLK_AC_BACK, 0, true},
                 {SDLK_ESCAPE, 0, true},
                 {SDLK_ESCAPE, 1, false},
                 {SDLK_SPACE, 0, false}};
    // Each case gets a frame of its own, so a press must not last into the next one: the repeated
    // Escape expects false right after a first press that gave true.
    for (const auto& c : cases) {
        send(key(c.sym, c.repeat));
        frames(1);
        EXPECT_EQ(input().backPressed(), c.back)
            << SDL_GetKeyName(c.sym) << " repeat " << int(c.repeat);
    }
}

TEST_F(SdlEventPumpTest, LosingTheScreenCancelsTheTouches) {
    // Focus loss is a kind of window event, so the type alone does not say it and the inner event
    // field must be set too.
    SDL_Event lost = ofType(SDL_WINDOWEVENT);
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    for (const SDL_Event& event : {lost, ofType(SDL_APP_WILLENTERBACKGROUND)}) {
        send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
        frames(1);
        send(event);
        frames(1);
        // The cancelled touch is still listed for the frame that reports it. The extra frame at
        // the end of the loop lets it go, so the next round starts again with a single touch.
        ASSERT_EQ(input().touchCount(), 1);
        EXPECT_EQ(input().getTouch(0).phase, TouchPhase::Cancelled);
        frames(1);
    }
}

TEST(SdlEvents, QuitIsReadAndWhatTheEngineIgnoresIsLeftOut) {
    EXPECT_EQ(fromSdl(ofType(SDL_QUIT))->type, InputEvent::Type::Quit);
    // A moved window has the same outer type as a lost focus, so this shows that the inner event
    // decides.
    SDL_Event moved = ofType(SDL_WINDOWEVENT);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    EXPECT_FALSE(fromSdl(moved));
    EXPECT_FALSE(fromSdl(ofType(SDL_TEXTINPUT)));
}

} // namespace
