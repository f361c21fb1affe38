/*
 * Checks the dispatcher that forwards each finger's phases to registered handlers: the order of
 * calls, registration and removal, and how long the single shared instance lives. Listener
 * components register themselves before their first frame and write the calls they get to one
 * journal, which the fixture owns and lends them through a static pointer. Tests queue touches,
 * run a frame and compare the lines, or replace the dispatcher object to see which one serves
 * afterwards.
 */
#include "game/touch/TouchHandlerExtended.h"

#include "engine/core/World.h"
#include "TouchFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace engine;
using game::TouchHandlerExtended;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Writes every call it gets as "<label> <callback> <finger>".
class Listener : public game::TouchHandlerInterface {
public:
    // Shared by all listeners and set by the fixture for the length of one test; note()
    // dereferences it without a check.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label;
    // Run at its next began call, once.
    std::function<void()> atBegan;

    void onTouchBegan(int f, Vec2) override {
        note("began", f);
        // The function is moved out before it runs, so it cannot fire twice, and it may set a new
        // atBegan for the next call.
        if (auto then = std::exchange(atBegan, nullptr)) {
            then();
        }
    }
    void ontouchStationary(int f, Vec2) override { note("stationary", f); }
    void onTouchMoved(int f, Vec2) override { note("moved", f); }
    void onTouchEnded(int f, Vec2) override { note("ended", f); }
    void onTouchPressed(int f, Vec2) override { note("pressed", f); }

private:
    void note(const char* what, int f) {
        journal->push_back(fmt::format("{} {} {}", label, what, f));
    }
};

class TouchHandlerExtendedTest : public touch_testing::TouchFixture {
protected:
    TouchHandlerExtendedTest() { Listener::journal = &journal; }
    // Runs before the base fixture is torn down, so from here on a listener must not be called: it
    // would write through null.
    ~TouchHandlerExtendedTest() override { Listener::journal = nullptr; }

    Listener& listener(std::string label) {
        // The label names the object first and is moved from only afterwards; swapping the two
        // lines would give the object an empty name.
        auto& l = object(label).addComponent<Listener>();
        l.label = std::move(label);
        return l;
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

struct HeldFrame {
    const char* name;
    bool moves; // whether the fingers move in the frame or are held still
    // The word expected in the journal, which has to agree with moves.
    const char* phase;
};

class FingersHeld : public TouchHandlerExtendedTest,
                    public testing::WithParamInterface<HeldFrame> {};

TEST_P(FingersHeld, EachFingersPressedCallsComeBeforeItsPhaseCalls) {
    listener("a");
    listener("b");
    frames(1);
    for (int finger = 0; finger < 3; ++finger) {
        send(TouchPhase::Began, {float(finger), 0}, finger);
    }
    // Uses up the began calls, so that the next frame holds only what a finger already down
    // produces.
    frames(1);
    take();
    // With moves false the condition fails at once, nothing is sent, and the fingers count as held
    // still.
    for (int finger = 0; finger < 3 && GetParam().moves; ++finger) {
        send(TouchPhase::Moved, {float(finger), 1}, finger);
    }
    frames(1);
    std::vector<std::string> expected;
    // For finger 0 moving this gives "a pressed 0", "b pressed 0", "a moved 0", "b moved 0", and
    // only then finger 1: the calls are grouped by finger, then by phase, then by listener.
    for (int finger = 0; finger < 3; ++finger) {
        for (const char* who : {"a", "b"}) {
            expected.push_back(fmt::format("{} pressed {}", who, finger));
        }
        for (const char* who : {"a", "b"}) {
            expected.push_back(fmt::format("{} {} {}", who, GetParam().phase, finger));
        }
    }
    EXPECT_EQ(take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FingersHeld,
                         testing::Values(HeldFrame{"moving", true, "moved"},
                                         HeldFrame{"still", false, "stationary"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchHandlerExtendedTest, EveryFingerIsDispatched) {
    std::vector<int> fingers;
    dispatcher().touchBegan.add([&](int f, Vec2) { fingers.push_back(f); });
    for (int finger : {0, 1, 2, 3, 4}) {
        send(TouchPhase::Began, {0, 0}, finger);
    }
    frames(1);
    EXPECT_THAT(fingers, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(TouchHandlerExtendedTest, RegisteredTwiceIsCalledTwiceUntilRemovedOnce) {
    Listener& a = listener("a");
    frames(1); // registers itself before its first frame
    dispatcher().setTouchHandlerInterface(a);
    tap({0, 0});
    // Registrations are not merged: each entry gets its own call, and each removal takes away one
    // entry.
    EXPECT_THAT(take(), ElementsAre("a began 0", "a began 0", "a ended 0", "a ended 0"));

    dispatcher().removeTouchHandlerInterface(a);
    tap({0, 0});
    EXPECT_THAT(take(), ElementsAre("a began 0", "a ended 0"));
    dispatcher().removeTouchHandlerInterface(a);
    dispatcher().removeTouchHandlerInterface(a); // not there: nothing happens
    tap({0, 0});
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TouchHandlerExtendedTest, AnObjectRegisteredDuringARaiseHearsTheNextOne) {
    Listener& a = listener("a");
    Listener& late = listener("late");
    late.setEnabled(false); // so that only the registration below enlists it
    frames(1);
    a.atBegan = [&] {
        // Registers while the dispatcher is still raising finger 0's began. The newcomer misses
        // that raise but hears finger 1 in the same frame, and is called although it is disabled.
        dispatcher().setTouchHandlerInterface(late);
    };
    send(TouchPhase::Began, {0, 0}, 0);
    send(TouchPhase::Began, {1, 0}, 1);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a began 0", "a began 1", "late began 1"));
}

TEST_F(TouchHandlerExtendedTest, ASceneChangeKeepsTheDispatcherAndItsRegistrations) {
    Listener& stays = listener("stays");
    world().dontDestroyOnLoad(stays.gameObject());
    listener("goes");
    frames(1);
    world().destroySceneObjects();
    // The camera went with the scene's objects, so a new one is needed before touches can be
    // placed again.
    makeCamera();
    ASSERT_TRUE(TouchHandlerExtended::instance);
    EXPECT_EQ(&TouchHandlerExtended::instance->gameObject(), dispatcherObject);
    tap({0, 0});
    EXPECT_THAT(take(), ElementsAre("stays began 0", "stays ended 0"));
}

TEST_F(TouchHandlerExtendedTest, ALaterDispatcherRemovesItsOwnObject) {
    GameObject& second = object("second scene's dispatcher");
    second.addComponent<TouchHandlerExtended>();
    // The id is kept because the reference is no longer valid once the second object has removed
    // itself.
    const ObjectId secondId = second.id();
    frames(1);
    EXPECT_EQ(ObjectTable::get(secondId), nullptr);
    EXPECT_EQ(&TouchHandlerExtended::instance->gameObject(), dispatcherObject);
    int began = 0;
    dispatcher().touchBegan.add([&](int, Vec2) { ++began; });
    tap({0, 0});
    EXPECT_EQ(began, 1) << "one dispatcher serves";
}

TEST_F(TouchHandlerExtendedTest, InitMakesOneOnlyWhenThereIsNone) {
    TouchHandlerExtended::Init();
    int made = 0;
    // Adds one for each object with that name; the count stays 0 here, so the later pass can add
    // to it without a reset.
    world().forEachObject([&](GameObject& o) { made += o.name() == "[TouchHandler]"; });
    EXPECT_EQ(made, 0) << "the scene's dispatcher is there";

    // Destroyed at once rather than in a later frame, so that Init finds no instance.
    world().destroyImmediate(*dispatcherObject);
    TouchHandlerExtended::Init();
    TouchHandlerExtended::Init();
    world().forEachObject([&](GameObject& o) { made += o.name() == "[TouchHandler]"; });
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(TouchHandlerExtended::instance);
    world().destroySceneObjects();
    EXPECT_TRUE(TouchHandlerExtended::instance) << "it survives scene changes";
}

TEST_F(TouchHandlerExtendedTest, ATouchableObjectWithoutADispatcherGetsOneAndSaysSo) {
    world().destroyImmediate(*dispatcherObject);
    // Drops whatever was reported before, so that the count below covers only the listener's own
    // message.
    takeErrors();
    listener("lonely");
    frames(1);
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("'lonely'"));
    EXPECT_THAT(errors[0], testing::HasSubstr("TouchHandlerExtended"));
    // The listener must also be registered with the dispatcher that was made for it, not merely
    // have reported its absence.
    tap({0, 0});
    EXPECT_THAT(take(), ElementsAre("lonely began 0", "lonely ended 0"));
}

TEST_F(TouchHandlerExtendedTest, InactiveMeansNoCalls) {
    listener("a");
    frames(1);
    dispatcher().SetActive(false);
    tap({0, 0});
    EXPECT_THAT(take(), IsEmpty());
}

} // namespace
