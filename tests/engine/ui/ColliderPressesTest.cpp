/*
 * Checks that objects with 2D colliders hear the press and release of the main pointer. The
 * fixture sets up a camera and one box, and each box carries a journal that writes down the calls
 * it gets. Tests name places in the world, turn them into screen points through the camera, inject
 * touches or mouse buttons there and compare the journal.
 */
#include "engine/ui/ColliderPresses.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "UiFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Writes the collider presses it takes, as "<label>.<event>".
class ColliderJournal : public ui_testing::Journaling,
                        public ui::MouseDownHandler,
                        public ui::MouseUpHandler {
public:
    void onMouseDown() override { note("mouseDown"); }
    void onMouseUp() override { note("mouseUp"); }
};

class ColliderPressesTest : public ui_testing::UiFixture {
protected:
    ColliderPressesTest() {
        GameObject& cameraObject = object("Main Camera");
        cameraObject.setTag("MainCamera");
        // Stands back from the z = 0 plane where the boxes lie, with the first box in the middle
        // of its view.
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<Camera>();
        box = &boxAt("box", {0, 0});
    }
    ColliderJournal& boxAt(std::string name, Vec2 at) {
        GameObject& o = object(name);
        o.transform().setPosition(Vec3(at, 0));
        o.addComponent<BoxCollider2D>();
        auto& j = o.addComponent<ColliderJournal>();
        // The name is moved from last, since the object above still needed it.
        j.label = std::move(name);
        return j;
    }
    Vec2 screenOf(Vec2 world) const { return Vec2(camera->worldToScreenPoint(Vec3(world, 0))); }

    Camera* camera = nullptr;
    ColliderJournal* box = nullptr;
};

TEST_F(ColliderPressesTest, ThePressedObjectHearsTheReleaseWhereverItIs) {
    touch(TouchPhase::Began, screenOf({0.2f, 0}));
    EXPECT_THAT(take(), ElementsAre("box.mouseDown"));
    // The finger is now well away from the box, which hears the release all the same because it
    // took the press.
    touch(TouchPhase::Moved, screenOf({4, 0}));
    touch(TouchPhase::Ended, screenOf({4, 0}));
    EXPECT_THAT(take(), ElementsAre("box.mouseUp"));
}

TEST_F(ColliderPressesTest, APressOnNothingAndOtherFingersTellNobody) {
    boxAt("other", {3, 0});
    touch(TouchPhase::Began, screenOf({-3, 0}), 0);
    // The first finger slides onto the box after pressing on empty space, and the second presses
    // straight on a collider. Neither counts: a press is decided where the first finger goes down.
    touch(TouchPhase::Moved, screenOf({0, 0}), 0);
    touch(TouchPhase::Began, screenOf({3, 0}), 1);
    touch(TouchPhase::Ended, screenOf({3, 0}), 1);
    touch(TouchPhase::Ended, screenOf({0, 0}), 0);
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(ColliderPressesTest, AnInterfaceInFrontDoesNotStopThem) {
    image(canvas(), "panel", {0, 0}, ui_testing::kScreen);
    tap(screenOf({0, 0}));
    EXPECT_THAT(take(), ElementsAre("box.mouseDown", "box.mouseUp"));
}

TEST_F(ColliderPressesTest, TheMouseSpeaksWhereItStandsInForAFinger) {
    Engine::input().setPlatform(PlatformKind::Desktop);
    Engine::input().injectMouseButton(0, true, screenOf({0, 0}));
    // Holding the button for two frames must give one mouseDown, not one per frame.
    frames(2);
    Engine::input().injectMouseButton(0, false, screenOf({2, 2}));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("box.mouseDown", "box.mouseUp"));
}

TEST_F(ColliderPressesTest, ADisabledHandlerIsNotTold) {
    box->setEnabled(false);
    tap(screenOf({0, 0}));
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(ColliderPressesTest, TheFrontCameraDecides) {
    // A second camera drawn later, over the first, looking at another part of the world.
    GameObject& front = object("Front Camera");
    // The middle of the screen is the origin for the first camera and {20, 0} for this one. With
    // its greater depth this camera decides, so the same tap reaches the far box and the one at
    // the origin hears nothing.
    front.transform().setPosition({20, 0, -10});
    front.addComponent<Camera>().depth = 1;
    boxAt("far", {20, 0});
    tap(screenOf({0, 0}));
    EXPECT_THAT(take(), ElementsAre("far.mouseDown", "far.mouseUp"));
}

} // namespace
