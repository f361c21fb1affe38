/*
 * Checks which objects receive pointer events and in what order. The fixture lays out two images
 * side by side, and journals on them write each event into one shared list, which a test takes and
 * compares after injecting touches or mouse input. The tests follow a pointer through hover,
 * press, drag, release and click, then cover nested elements, two fingers at once, a destroyed
 * target and colliders in the world. Taking the list empties it, so each comparison covers what
 * happened since the last one.
 */
#include "engine/core/Layers.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "UiFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <string_view>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class EventDelivery : public ui_testing::UiFixture {
protected:
    // The canvas is a member initialised before this body runs, so the images can be placed on it.
    // A gap from 100 to 200 separates them.
    EventDelivery() {
        left = &image(root, "left", {0, 0}, {100, 100});
        right = &image(root, "right", {200, 0}, {300, 100});
        journalOn(*left, "L");
        journalOn(*right, "R");
    }
    ui::Canvas& root = canvas();
    ui::Image* left = nullptr;
    ui::Image* right = nullptr;
};

TEST_F(EventDelivery, ATapEntersPressesReleasesClicksAndExits) {
    touch(TouchPhase::Began, {50, 50});
    EXPECT_THAT(take(), ElementsAre("L.enter", "L.down"));
    touch(TouchPhase::Ended, {50, 50});
    // The exit comes last because a lifted finger hovers over nothing.
    EXPECT_THAT(take(), ElementsAre("L.up", "L.click", "L.exit"));
}

TEST_F(EventDelivery, AReleaseOverAnotherElementIsNoClick) {
    touch(TouchPhase::Began, {50, 50});
    touch(TouchPhase::Moved, {55, 50});
    touch(TouchPhase::Moved, {250, 50});
    // Drops the enter, down and drag events so that the check below sees the release alone.
    take();
    touch(TouchPhase::Ended, {250, 50});
    EXPECT_THAT(take(), ElementsAre("L.up", "L.endDrag", "R.exit")) << "the move began a drag";
}

// Up (and end drag) close the press before the hover follows the pointer to where it let go.
TEST_F(EventDelivery, TheReleaseClosesThePressBeforeTheHoverMovesOn) {
    // The release is injected at a new place without a move before it, so the jump and the release
    // arrive in the same frame. No drag may begin from that jump. Afterwards a finger is gone,
    // while a mouse remains and enters the image under it.
    const struct {
        const char* pointer;
        void (*release)(Vec2 at);
        std::vector<std::string> expected;
    } cases[] = {
        {"finger",
         [](Vec2 at) { Engine::input().injectTouch(0, TouchPhase::Ended, at); },
         {"L.up", "L.exit"}},
        {"mouse",
         [](Vec2 at) { Engine::input().injectMouseButton(0, false, at); },
         {"L.up", "L.exit", "R.enter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        // Compared as a string view because comparing two character pointers would compare
        // addresses.
        const bool mouse = std::string_view(c.pointer) == "mouse";
        Engine::input().setPlatform(mouse ? PlatformKind::Desktop : PlatformKind::Android);
        if (mouse) {
            Engine::input().injectMouseButton(0, true, {50, 50});
        } else {
            Engine::input().injectTouch(0, TouchPhase::Began, {50, 50});
        }
        frames(1);
        EXPECT_THAT(take(), ElementsAre("L.enter", "L.down"));
        c.release({250, 50});
        frames(1);
        EXPECT_THAT(take(), testing::ElementsAreArray(c.expected));
        // The mouse would otherwise go on hovering over the right image. This parks it on empty
        // screen, and the take below throws away the exit it causes.
        Engine::input().injectMouseMove({1000, 600});
        frames(1);
        take();
    }
}

TEST_F(EventDelivery, AMoveWithinTheThresholdStillClicksAndSendsNoDrag) {
    touch(TouchPhase::Began, {50, 50});
    // A shift of 5 and 2 pixels is about 5.4 in length and must stay below the drag threshold. The
    // next test moves 20 at once and must be past it.
    touch(TouchPhase::Moved, {55, 52});
    touch(TouchPhase::Ended, {55, 52});
    EXPECT_THAT(take(), ElementsAre("L.enter", "L.down", "L.up", "L.click", "L.exit"));
}

TEST_F(EventDelivery, ADragBeginsPastTheThresholdAndEndsAfterTheRelease) {
    touch(TouchPhase::Began, {20, 50});
    touch(TouchPhase::Moved, {40, 50});
    touch(TouchPhase::Moved, {60, 50});
    touch(TouchPhase::Ended, {60, 50});
    // The move that crosses the threshold sends both beginDrag and the first drag, and the second
    // move sends the other.
    EXPECT_THAT(take(), ElementsAre("L.enter", "L.down", "L.beginDrag", "L.drag", "L.drag", "L.up",
                                    "L.click", "L.endDrag", "L.exit"))
        << "a drag by the pressed object itself keeps its click";
}

// The child takes the press and the click, its parent the drag, as a button in a scrolling list.
TEST_F(EventDelivery, ADragTakenByAParentCancelsTheChildsClick) {
    auto& list = image(root, "list", {400, 0}, {800, 400});
    journalOn(list, "list");
    // The item covers 400 to 500 across and 0 to 100 up on the screen, and its journal takes
    // presses and clicks but no drags, so the search for a drag handler goes on to the list.
    journalOn<ui_testing::PressJournal>(image(list, "item", {0, 0}, {100, 100}), "item");
    const struct {
        const char* name;
        Vec2 moveTo;
        std::vector<std::string> expected;
    } cases[] = {
        {"within the threshold",
         {450, 55},
         {"list.enter", "item.down", "item.up", "item.click", "list.exit"}},
        {"past the threshold",
         {450, 80},
         {"list.enter", "item.down", "list.beginDrag", "item.up", "list.drag", "list.endDrag",
          "list.exit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        touch(TouchPhase::Began, {450, 50});
        touch(TouchPhase::Moved, c.moveTo);
        touch(TouchPhase::Ended, c.moveTo);
        EXPECT_THAT(take(), testing::ElementsAreArray(c.expected));
    }
}

TEST_F(EventDelivery, APressTellsOnlyTheNearestDragHandlerOfAPotentialDrag) {
    auto& outer = image(root, "outer", {400, 0}, {800, 400});
    journalOn<ui_testing::PotentialDragJournal>(outer, "outer");
    auto& inner = image(outer, "inner", {0, 0}, {200, 200});
    journalOn<ui_testing::PotentialDragJournal>(inner, "inner");
    // The leaf is hit and takes the press but has no drag handler. The search climbs to inner and
    // stops there, so outer hears nothing.
    journalOn<ui_testing::PressJournal>(image(inner, "leaf", {0, 0}, {100, 100}), "leaf");
    touch(TouchPhase::Began, {450, 50});
    EXPECT_THAT(take(), ElementsAre("leaf.down", "inner.potentialDrag"));
    touch(TouchPhase::Ended, {450, 50});
    EXPECT_THAT(take(), ElementsAre("leaf.up", "leaf.click")) << "no drag began";
}

TEST_F(EventDelivery, AClickBubblesToTheNearestAncestorThatTakesIt) {
    auto& button = image(root, "button", {400, 0}, {600, 100});
    auto& clicks = button.gameObject().addComponent<ui_testing::ClickOnly>();
    // The label has to be a target, or the tap would land on the button directly and nothing would
    // have to bubble.
    image(button, "label", {10, 10}, {90, 90}).raycastTarget = true;
    tap({450, 50});
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(EventDelivery, MovingBetweenChildrenOfOneParentDoesNotLeaveTheParent) {
    auto& panel = image(root, "panel", {400, 0}, {800, 400});
    journalOn(panel, "P");
    journalOn(image(panel, "a", {0, 0}, {100, 100}), "A");
    journalOn(image(panel, "b", {200, 0}, {300, 100}), "B");
    touch(TouchPhase::Began, {450, 50});
    EXPECT_THAT(take(), ElementsAre("A.enter", "P.enter", "A.down"));
    touch(TouchPhase::Moved, {650, 50});
    // The panel is an ancestor of both children, so it gets neither an exit nor a second enter.
    // The hover changes first, and the drag still goes to A, where the press began, though the
    // pointer is over B.
    EXPECT_THAT(take(), ElementsAre("A.exit", "B.enter", "A.beginDrag", "A.drag"))
        << "A took the drag";
}

TEST_F(EventDelivery, TheMouseHoversWithoutPressing) {
    Engine::input().setPlatform(PlatformKind::Desktop);
    Engine::input().injectMouseMove({50, 50});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("L.enter"));
    Engine::input().injectMouseMove({250, 50});
    frames(1);
    EXPECT_THAT(take(), ElementsAre("L.exit", "R.enter"));
    Engine::input().injectMouseButton(0, true, {250, 50});
    frames(1);
    Engine::input().injectMouseButton(0, false, {250, 50});
    frames(1);
    // Unlike a finger, the mouse stays where it is after the release, so no exit follows the
    // click.
    EXPECT_THAT(take(), ElementsAre("R.down", "R.up", "R.click")) << "still hovering after";
}

TEST_F(EventDelivery, AHandlerThatDestroysItsObjectEndsThePressQuietly) {
    touch(TouchPhase::Began, {50, 50});
    // Destroyed between the press and the release. The release then has no target left, and it
    // must add no event and report no error.
    world().destroy(left->gameObject());
    frames(1);
    touch(TouchPhase::Ended, {50, 50});
    EXPECT_THAT(take(), ElementsAre("L.enter", "L.down"));
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(EventDelivery, TwoFingersAreTrackedApart) {
    touch(TouchPhase::Began, {50, 50}, 0);
    touch(TouchPhase::Began, {250, 50}, 1);
    // Lifting the first finger must end its own press and hover and leave the second finger's
    // press to be completed by the next line.
    touch(TouchPhase::Ended, {50, 50}, 0);
    touch(TouchPhase::Ended, {250, 50}, 1);
    EXPECT_THAT(take(), ElementsAre("L.enter", "L.down", "R.enter", "R.down", "L.up", "L.click",
                                    "L.exit", "R.up", "R.click", "R.exit"));
}

// World objects take pointer events through a camera's physics raycaster, behind the UI.
TEST_F(EventDelivery, WorldCollidersTakeEventsThroughTheCameraBehindTheUI) {
    GameObject& eye = object("Main Camera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<ui::Physics2DRaycaster>(); // brings its camera
    GameObject& ball = object("ball");
    ball.addComponent<CircleCollider2D>().radius = 1;
    journalOn(ball.transform(), "ball");
    // The camera looks straight at the origin, so the ball is at the centre of the screen.
    const Vec2 middle = ui_testing::kScreen * 0.5f;
    tap(middle);
    EXPECT_THAT(take(),
                ElementsAre("ball.enter", "ball.down", "ball.up", "ball.click", "ball.exit"));

    // Reaches 10 pixels each way from the centre and has no journal, so a tap it takes leaves the
    // list empty.
    image(root, "cover", middle - Vec2(10), middle + Vec2(10));
    tap(middle);
    EXPECT_THAT(take(), IsEmpty()) << "the UI in front takes the tap";
    ball.setLayer(Layer::IgnoreRaycast);
    // Thirty pixels up is clear of the cover, so the UI can no longer be what keeps the ball from
    // hearing the tap.
    tap(middle + Vec2(0, 30));
    EXPECT_THAT(take(), IsEmpty()) << "an ignored layer takes nothing";
}

} // namespace
