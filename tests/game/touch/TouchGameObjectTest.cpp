/*
 * Drives touchable boxes with injected fingers and compares what they report, in order, with the
 * expected journal. A test builds its boxes, runs one frame so that they take part, sends touch
 * phases and reads the journal through take(), which also empties it. touch() and tap() are
 * checked straight away, while send() is followed by frames(1), which lets several fingers act in
 * one frame. The list of claimed fingers is static, so it is shared by the objects and is checked
 * beside the journal.
 */
#include "game/touch/TouchGameObject.h"

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using game::TouchGameObject;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TouchGameObjectTest : public touch_testing::TouchFixture {
protected:
    // A touchable box whose notifications and callbacks write "<name> <what>" to the journal.
    TouchGameObject& touchable(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto& t = boxWith<TouchGameObject>(name, at, size);
        // The name is captured by copy because these listeners run long after the reference
        // parameter has gone.
        t.onTouched.addListener([this, name] { journal.push_back(name + " touched"); });
        t.offTouched.addListener([this, name] { journal.push_back(name + " off"); });
        t.onTouchBegan(
            [this, name](int f, Vec2) { journal.push_back(name + " began " + std::to_string(f)); });
        t.onTouchEnded(
            [this, name](int f, Vec2) { journal.push_back(name + " ended " + std::to_string(f)); });
        return t;
    }
    // Leaves the journal empty, so each expectation sees only what was written since the previous
    // take().
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    static const std::vector<int>& claimed() { return game::TouchHandlerInterface::fingerIds; }

    std::vector<std::string> journal;
};

TEST_F(TouchGameObjectTest, ATapTouchesAndReleases) {
    touchable("ball", {0, 0});
    frames(1);
    touch(TouchPhase::Began, {0.2f, 0.1f});
    EXPECT_THAT(take(), ElementsAre("ball touched", "ball began 0"));
    EXPECT_THAT(claimed(), ElementsAre(0));
    // The release mirrors the touch: the notification comes first, then the callback with the
    // finger, and the claim is gone afterwards.
    touch(TouchPhase::Ended, {0.2f, 0.1f});
    EXPECT_THAT(take(), ElementsAre("ball off", "ball ended 0"));
    EXPECT_THAT(claimed(), IsEmpty());
}

TEST_F(TouchGameObjectTest, ATouchBesideTheObjectTouchesNothing) {
    touchable("ball", {0, 0});
    frames(1);
    tap({2, 0});
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TouchGameObjectTest, TwoObjectsUnderOneFingerOnlyOneIsTouched) {
    touchable("lower", {0, 0});
    touchable("upper", {0.3f, 0});
    frames(1);
    // The point x = 0.1 lies in both boxes, which reach from -0.5 to 0.5 and from -0.2 to 0.8.
    // Physics is asked which one it reports there, so the test does not depend on the order of
    // overlapping boxes.
    const std::string reported = Engine::physics().raycast({0.1f, 0}, {0, 0}).gameObject->name();
    touch(TouchPhase::Began, {0.1f, 0});
    EXPECT_THAT(take(), ElementsAre(reported + " touched", reported + " began 0"));
    EXPECT_THAT(claimed(), ElementsAre(0)) << "the finger is claimed once";
}

TEST_F(TouchGameObjectTest, AClaimedFingerTouchesNoSecondObject) {
    touchable("first", {0, 0});
    touchable("second", {3, 0});
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    // One move carries the finger from box to box, so the release and the new touch happen in the
    // same step. The claim must be dropped before the second box can take finger 0.
    touch(TouchPhase::Moved, {3, 0});
    EXPECT_THAT(take(), ElementsAre("first touched", "first began 0", "first off", "first ended 0",
                                    "second touched", "second began 0"))
        << "released first, then free to slide onto the second";
    EXPECT_THAT(claimed(), ElementsAre(0));
}

struct SlideOn {
    const char* name;
    bool touchFromOut;
    // The whole journal from sliding on to lifting; empty when the slide must not count.
    std::vector<std::string> expected;
};

class SlidingOn : public TouchGameObjectTest, public testing::WithParamInterface<SlideOn> {};

TEST_P(SlidingOn, AFingerFromEmptySpaceTouchesOnlyWithTouchFromOut) {
    touchable("ball", {0, 0}).touchFromOut = GetParam().touchFromOut;
    frames(1);
    touch(TouchPhase::Began, {-3, 0});
    // Still outside: the box's left edge is at x = -0.5.
    touch(TouchPhase::Moved, {-1.5f, 0});
    EXPECT_THAT(take(), IsEmpty());
    touch(TouchPhase::Moved, {0, 0});
    frames(1); // held still over it
    touch(TouchPhase::Ended, {0, 0});
    EXPECT_EQ(take(), GetParam().expected);
}

// The name field becomes the suffix of the test's name, so it must be unique here and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(TouchFromOut, SlidingOn,
                         testing::Values(SlideOn{"on",
                                                 true,
                                                 {"ball touched", "ball began 0", "ball off",
                                                  "ball ended 0"}},
                                         SlideOn{"off", false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchGameObjectTest, SlidingOffReleasesBeforeTheFingerLifts) {
    touchable("ball", {0, 0});
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    take();
    // 0.3 is within the half width of 0.5, so the touch holds; the next move to 2 leaves the box.
    touch(TouchPhase::Moved, {0.3f, 0});
    EXPECT_THAT(take(), IsEmpty()) << "still on it";
    touch(TouchPhase::Moved, {2, 0});
    EXPECT_THAT(take(), ElementsAre("ball off", "ball ended 0"));
    EXPECT_THAT(claimed(), IsEmpty());
    // The finger is still down but no longer claimed, so neither this move nor the lift may report
    // a second release.
    touch(TouchPhase::Moved, {2.5f, 0});
    touch(TouchPhase::Ended, {2.5f, 0});
    EXPECT_THAT(take(), IsEmpty()) << "released once";
}

TEST_F(TouchGameObjectTest, ASecondFingerSlidingOnDoesNotTakeAHeldObject) {
    touchable("ball", {0, 0});
    frames(1);
    touch(TouchPhase::Began, {0, 0}, 0);
    touch(TouchPhase::Began, {-3, 0}, 1);
    touch(TouchPhase::Moved, {0.2f, 0}, 1);
    EXPECT_THAT(take(), ElementsAre("ball touched", "ball began 0"));
    // Both lifts are queued for one frame. Only finger 0 holds the ball, so one release is
    // expected, and finger 1 must not leave a claim behind.
    send(TouchPhase::Ended, {0, 0}, 0);
    send(TouchPhase::Ended, {0.2f, 0}, 1);
    frames(1);
    EXPECT_THAT(take(), ElementsAre("ball off", "ball ended 0"));
    EXPECT_THAT(claimed(), IsEmpty()) << "no finger stays claimed";
    // A fresh touch shows that the ball itself was freed too, not just the finger list.
    touch(TouchPhase::Began, {0, 0}, 0);
    EXPECT_THAT(take(), ElementsAre("ball touched", "ball began 0"));
}

TEST_F(TouchGameObjectTest, TwoFingersTouchTwoObjects) {
    touchable("left", {-2, 0});
    touchable("right", {2, 0});
    frames(1);
    send(TouchPhase::Began, {-2, 0}, 0);
    send(TouchPhase::Began, {2, 0}, 1);
    frames(1);
    EXPECT_THAT(take(),
                ElementsAre("left touched", "left began 0", "right touched", "right began 1"));
    // The ids stand in the order in which the fingers were claimed.
    EXPECT_THAT(claimed(), ElementsAre(0, 1));
}

TEST_F(TouchGameObjectTest, DestroyedWhileTouchedItsFingerIsFreedWithoutRelease) {
    TouchGameObject& ball = touchable("ball", {0, 0});
    touchable("other", {3, 0}).touchFromOut = false;
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    take();
    // The object goes while finger 0 is still down on it, so its claim has to be dropped without
    // "off" or "ended".
    world().destroy(ball.gameObject());
    frames(1);
    EXPECT_THAT(claimed(), IsEmpty());
    touch(TouchPhase::Ended, {0, 0});
    // The same finger id is used again; a claim left over from the ball would keep "other" from
    // being touched.
    tap({3, 0});
    EXPECT_THAT(take(),
                ElementsAre("other touched", "other began 0", "other off", "other ended 0"));
}

struct ThroughUi {
    const char* name;
    bool throughUI;
    bool touched;
};

class OverTheInterface : public TouchGameObjectTest,
                         public testing::WithParamInterface<ThroughUi> {};

TEST_P(OverTheInterface, ATouchOnAnElementCountsOnlyThroughUI) {
    touchable("ball", {0, 0}).setThroughUI(GetParam().throughUI);
    // The element spans the whole screen, so it lies over the ball wherever the ball is drawn.
    interfaceElement({0, 0}, kScreen);
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    // Only whether something was written matters here; the exact lines are checked by the other
    // tests.
    EXPECT_EQ(!take().empty(), GetParam().touched);
}

INSTANTIATE_TEST_SUITE_P(Interface, OverTheInterface,
                         testing::Values(ThroughUi{"blocks", false, false},
                                         ThroughUi{"through", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchGameObjectTest, AnInterfaceElsewhereDoesNotBlock) {
    touchable("ball", {0, 0});
    interfaceElement({0, 0}, {50, 50});
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_THAT(take(), ElementsAre("ball touched", "ball began 0"));
}

} // namespace
