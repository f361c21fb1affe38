/*
 * Feeds touches and mouse presses into the engine's input and checks how one TouchHandler passes
 * them on through its three tiers: single callbacks, events with listeners, and a receiver object.
 * The fixture sets up a camera and the handler and runs a frame; listenToEverything() then makes
 * each tier write to one journal, which take() reads and empties. Input is injected in screen
 * pixels and acts in the next frame, so a frame has to run between injecting and checking. Later
 * tests cover the screen's bars, finger numbering, switching off and the shared instance.
 */
#include "game/touch/TouchHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/touch/TouchHandlerExtended.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace engine;
using game::TouchHandler;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Writes every call it gets from any tier as "<who> <finger> (<x>, <y>)".
class Receiver : public game::TouchHandlerInterface {
public:
    // Has to be set before the handler can call this receiver, as note() writes through it
    // unchecked.
    std::vector<std::string>* journal = nullptr;
    void onTouchBegan(int f, Vec2 p) override { note("receiver.began", f, p); }
    void ontouchStationary(int f, Vec2 p) override { note("receiver.stationary", f, p); }
    void onTouchMoved(int f, Vec2 p) override { note("receiver.moved", f, p); }
    void onTouchEnded(int f, Vec2 p) override { note("receiver.ended", f, p); }
    void onTouchPressed(int f, Vec2 p) override { note("receiver.pressed", f, p); }

private:
    // The position is dropped, so the order tests need not know where a pixel lands in the world.
    void note(const char* who, int f, Vec2) { journal->push_back(fmt::format("{} {}", who, f)); }
};

class TouchHandlerTest : public testing_support::EngineTest {
protected:
    TouchHandlerTest() {
        GameObject& cameraObject = object("Main Camera");
        cameraObject.setTag("MainCamera");
        // Ten units in front of the plane z = 0, where the tests place their world points.
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<Camera>();
        // Every receiver object also registers with the run's dispatcher for touchable
        // objects; kept silent here, so that only the handler under test calls it.
        object("touchables").addComponent<game::TouchHandlerExtended>().SetActive(false);
        handler = &object("controller").addComponent<TouchHandler>();
        // Lets the components start before a test injects its first input.
        frames(1);
    }

    // Every tier of the handler writes to the journal.
    void listenToEverything() {
        // Builds one listener per tier and phase; who is copied into the inner function, which
        // outlives this call.
        auto note = [this](std::string who) {
            return [this, who](int finger, Vec2) {
                journal.push_back(fmt::format("{} {}", who, finger));
            };
        };
        handler->onTouchBegan(note("callback.began"));
        handler->onTouchStationary(note("callback.stationary"));
        handler->onTouchMoved(note("callback.moved"));
        handler->onTouchEnded(note("callback.ended"));
        handler->onTouchPressed(note("callback.pressed"));
        handler->touchBegan.add(note("event.began"));
        handler->touchStationary.add(note("event.stationary"));
        handler->touchMoved.add(note("event.moved"));
        handler->touchEnded.add(note("event.ended"));
        handler->touchPressed.add(note("event.pressed"));
        auto& receiver = object("receiver").addComponent<Receiver>();
        // Set before the receiver is handed to the handler, so no call can meet a null journal.
        receiver.journal = &journal;
        handler->setTouchHandlerInterface(&receiver);
    }

    // Turns a point in the plane z = 0 into the pixel to inject, the reverse of what the handler
    // does with it.
    Vec2 screenOf(Vec2 world) { return Vec2(camera->worldToScreenPoint(Vec3(world, 0))); }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    Camera* camera = nullptr;
    TouchHandler* handler = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TouchHandlerTest, EachPhaseCallsTheTiersInItsOwnOrder) {
    listenToEverything();
    Engine::input().injectTouch(0, TouchPhase::Began, {100, 100});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("callback.began 0", "event.began 0", "receiver.began 0"));
    Engine::input().injectTouch(0, TouchPhase::Moved, {150, 100});
    frames(1);
    // Here the events come before the callbacks, the other way round from began. Pressed leads
    // among the events but comes last among the callbacks, and the receiver gets no pressed call.
    EXPECT_THAT(take(), ElementsAre("event.pressed 0", "event.moved 0", "callback.moved 0",
                                    "callback.pressed 0", "receiver.moved 0"));
    frames(1); // a finger held still
    // The receiver is not told of a held finger at all: neither stationary nor pressed reaches it.
    EXPECT_THAT(take(), ElementsAre("event.pressed 0", "event.stationary 0",
                                    "callback.stationary 0", "callback.pressed 0"));
    Engine::input().injectTouch(0, TouchPhase::Ended, {150, 100});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("event.ended 0", "callback.ended 0", "receiver.ended 0"));
}

TEST_F(TouchHandlerTest, TouchPositionsArriveAsWorldPoints) {
    // Starts far from the expected point, so a listener that is never called fails the checks
    // below.
    Vec2 heard{-99, -99};
    handler->touchBegan.add([&](int, Vec2 p) { heard = p; });
    Engine::input().injectTouch(0, TouchPhase::Began, screenOf({2, -1}));
    frames(1);
    // The point goes through the camera's projection and back in floating point, so it is compared
    // with a tolerance.
    EXPECT_NEAR(heard.x, 2, 1e-3);
    EXPECT_NEAR(heard.y, -1, 1e-3);
}

TEST_F(TouchHandlerTest, AFingerDownOnTheBarsTouchesNothingUntilItLifts) {
    listenToEverything();
    camera->viewport = {0.25f, 0, 0.5f, 1}; // bars on the left and right quarters
    // On a screen 1000 pixels wide the picture spans 250 to 750, so this is 100, on the left bar,
    // and inside is 500, in the middle of the picture.
    const float bar = float(Screen::width()) * 0.1f;
    const float inside = float(Screen::width()) * 0.5f;
    Engine::input().injectTouch(0, TouchPhase::Began, {bar, 100});
    frames(1);
    // Moving into the picture does not rescue the touch: where the finger went down decides for
    // the whole drag.
    Engine::input().injectTouch(0, TouchPhase::Moved, {inside, 100});
    frames(1);
    Engine::input().injectTouch(0, TouchPhase::Ended, {inside, 100});
    frames(1);
    EXPECT_THAT(take(), IsEmpty());

    // From the picture onto a bar, the drag goes on and ends.
    Engine::input().injectTouch(0, TouchPhase::Began, {inside, 100});
    frames(1);
    Engine::input().injectTouch(0, TouchPhase::Ended, {bar, 100});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("callback.began 0", "event.began 0", "receiver.began 0",
                                    "event.ended 0", "callback.ended 0", "receiver.ended 0"));
}

TEST_F(TouchHandlerTest, WithoutMultitouchOnlyFingerZeroIsDispatched) {
    std::vector<int> fingers;
    handler->touchBegan.add([&](int f, Vec2) { fingers.push_back(f); });
    // Ends are written as 100 plus the finger, so 100 means that finger 0 lifted and 101 would
    // mean finger 1.
    handler->touchEnded.add([&](int f, Vec2) { fingers.push_back(100 + f); });
    Engine::input().injectTouch(0, TouchPhase::Began, {10, 10});
    Engine::input().injectTouch(1, TouchPhase::Began, {20, 20});
    frames(1);
    Engine::input().injectTouch(0, TouchPhase::Ended, {10, 10});
    // Finger 1 stays down alone for an extra frame, which would show it being renumbered to 0 and
    // reported as a new touch.
    frames(2);
    Engine::input().injectTouch(1, TouchPhase::Ended, {20, 20});
    frames(1);
    EXPECT_THAT(fingers, ElementsAre(0, 100)) << "finger 1 stays finger 1 after 0 lifts";

    fingers.clear();
    handler->multitouch = true;
    for (int finger = 0; finger < 3; ++finger) {
        Engine::input().injectTouch(finger, TouchPhase::Began, {10.0f * finger, 10});
    }
    frames(1);
    EXPECT_THAT(fingers, ElementsAre(0, 1, 2));
}

TEST_F(TouchHandlerTest, TheMouseStandsInForFingerTen) {
    listenToEverything();
    const Vec2 at = screenOf({1, 1});
    // Unlike a touch, a mouse press gives began and a held phase in the same frame, and away from
    // the world origin that phase is moved.
    Engine::input().injectMouseButton(0, true, at);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("callback.began 10", "event.began 10", "receiver.began 10",
                                    "event.pressed 10", "event.moved 10", "callback.moved 10",
                                    "callback.pressed 10", "receiver.moved 10"));
    frames(1); // held still
    EXPECT_THAT(take(), ElementsAre("event.pressed 10", "event.stationary 10",
                                    "callback.stationary 10", "callback.pressed 10"));
    Engine::input().injectMouseButton(0, false, at);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("event.ended 10", "callback.ended 10", "receiver.ended 10"));
}

TEST_F(TouchHandlerTest, AFirstPressAtTheWorldOriginReadsAsStationary) {
    std::vector<std::string> phases;
    handler->touchBegan.add([&](int, Vec2) { phases.push_back("began"); });
    handler->touchMoved.add([&](int, Vec2) { phases.push_back("moved"); });
    handler->touchStationary.add([&](int, Vec2) { phases.push_back("stationary"); });
    // The mouse's world point keeps the camera's depth, so only a camera in the plane z = 0
    // puts the press exactly at the origin.
    camera->transform().setPosition({0, 0, 0});
    // In the finger ten test a first press at (1, 1) also reports moved in its first frame. Here
    // the world point is zero, so the press shows no movement and stationary comes instead.
    Engine::input().injectMouseButton(0, true, screenOf({0, 0}));
    frames(1);
    EXPECT_THAT(phases, ElementsAre("began", "stationary"));
}

TEST_F(TouchHandlerTest, InactiveDisabledOrCancelledMeansNoCalls) {
    listenToEverything();
    handler->SetActive(false);
    Engine::input().injectTouch(0, TouchPhase::Began, {10, 10});
    // A touch and the mouse are both held down, so neither source may get through while the
    // handler is off.
    Engine::input().injectMouseButton(0, true, {30, 30});
    frames(2);
    EXPECT_THAT(take(), IsEmpty());

    handler->SetActive(true);
    // Active again but disabled, so this checks the second switch on its own.
    handler->setEnabled(false);
    frames(2);
    EXPECT_THAT(take(), IsEmpty());

    handler->setEnabled(true);
    Engine::input().injectMouseButton(0, false, {30, 30});
    frames(1);
    // Clears whatever the return to work and the mouse release wrote, so that the cancelled touch
    // starts from an empty journal.
    take();
    Engine::input().injectTouch(0, TouchPhase::Began, {10, 10});
    frames(1);
    take();
    Engine::input().injectTouch(0, TouchPhase::Cancelled, {10, 10});
    frames(1);
    EXPECT_THAT(take(), IsEmpty()) << "a cancelled touch calls nothing, not even ended";
}

TEST_F(TouchHandlerTest, ADestroyedReceiverIsSkipped) {
    listenToEverything();
    // The handler is not told to drop the receiver, so it has to notice by itself that the
    // registered object is gone; the other two tiers go on as before.
    world().destroy(*GameObject::find("receiver"));
    frames(1);
    Engine::input().injectTouch(0, TouchPhase::Began, {10, 10});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("callback.began 0", "event.began 0"));
}

TEST_F(TouchHandlerTest, InitMakesOneSharedDispatcherPerScene) {
    TouchHandler::Init();
    TouchHandler::Init();
    int made = 0;
    world().forEachObject([&](GameObject& o) { made += o.name() == "[TouchHandler]"; });
    // The fixture's own handler on "controller" does not count as the shared one, so the first
    // Init still makes an object and the second finds it.
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(TouchHandler::instance);
    // This also destroys the fixture's camera and handler, so neither pointer may be used after
    // this line.
    world().destroySceneObjects();
    EXPECT_FALSE(TouchHandler::instance) << "gone with its scene";
    TouchHandler::Init();
    EXPECT_TRUE(TouchHandler::instance);
}

} // namespace
