/*
 * Checks the events a TouchEvent raises for a finger that goes down on its box: began, pressed
 * while held, then ended and click if it lifts there. Leaving the box ends the touch early and for
 * good, without a click. The listeners of a test share one journal, so entries do not say which
 * object raised them; the tests tell that by where they touch.
 */
#include "game/touch/TouchEvent.h"

#include "engine/core/World.h"
#include "game/touch/TouchHandler.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>

using namespace engine;

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TouchEventTest : public touch_testing::TouchFixture {
protected:
    game::TouchEvent& listened(game::TouchEvent& e) {
        e.onTouchBegan.addListener([this] { journal.push_back("began"); });
        e.onTouchPressed.addListener([this] { journal.push_back("pressed"); });
        e.onTouchEnded.addListener([this] { journal.push_back("ended"); });
        e.onTouchClick.addListener([this] { journal.push_back("click"); });
        return e;
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

TEST_F(TouchEventTest, ATapRaisesBeganThenEndedThenClick) {
    listened(boxWith<game::TouchEvent>("star", {0, 0}));
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    // Still on the box, whose edge is 0.5 from its centre. This frame and the still one after it
    // give the two "pressed" entries.
    touch(TouchPhase::Moved, {0.2f, 0});
    frames(1);
    touch(TouchPhase::Ended, {0.2f, 0});
    EXPECT_THAT(take(), ElementsAre("began", "pressed", "pressed", "ended", "click"));
}

TEST_F(TouchEventTest, SlidingOffEndsOnceAndNeverClicks) {
    listened(boxWith<game::TouchEvent>("star", {0, 0}));
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    // Leaving the box raises "ended" at once, and coming back below does not take the touch up
    // again.
    touch(TouchPhase::Moved, {3, 0});
    EXPECT_THAT(take(), ElementsAre("began", "ended"));
    touch(TouchPhase::Moved, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    EXPECT_THAT(take(), IsEmpty()) << "it follows no touch any more";
}

TEST_F(TouchEventTest, ASameNamedTwinCountsAsItself) {
    listened(boxWith<game::TouchEvent>("star", {0, 0}));
    // The twin has a collider but no TouchEvent, and a tap on it still raises the first star's
    // events: the touched object is matched by its name. The moon, with another name, raises
    // nothing.
    object("star").addComponent<BoxCollider2D>().gameObject().transform().setPosition({3, 0, 0});
    object("moon").addComponent<BoxCollider2D>().gameObject().transform().setPosition({-3, 0, 0});
    frames(1);
    tap({3, 0});
    EXPECT_THAT(take(), ElementsAre("began", "ended", "click"));
    tap({-3, 0});
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(TouchEventTest, ItSharesOneTouchHandlerAndLeavesItWhenDestroyed) {
    game::TouchEvent& first = listened(boxWith<game::TouchEvent>("star", {0, 0}));
    listened(boxWith<game::TouchEvent>("moon", {3, 0}));
    frames(1);
    int handlers = 0;
    // The comparison adds 1 for each object with that name, so two events that each made a handler
    // would give 2.
    world().forEachObject([&](GameObject& o) { handlers += o.name() == "[TouchHandler]"; });
    EXPECT_EQ(handlers, 1);
    world().destroy(first.gameObject());
    frames(1);
    // The destroyed star stood here, so this tap must raise nothing; the three entries come from
    // the moon's tap.
    tap({0, 0});
    tap({3, 0});
    EXPECT_THAT(take(), ElementsAre("began", "ended", "click"));
}

TEST_F(TouchEventTest, ATouchBeganElsewhereIsNotFollowed) {
    listened(boxWith<game::TouchEvent>("star", {0, 0}));
    frames(1);
    // Goes down beside the box and only then slides onto it, so not even the release over it
    // counts.
    touch(TouchPhase::Began, {3, 0});
    touch(TouchPhase::Moved, {0, 0});
    touch(TouchPhase::Ended, {0, 0});
    EXPECT_THAT(take(), IsEmpty());
}

} // namespace
