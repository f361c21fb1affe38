/*
 * Drags an object with injected fingers and checks where it goes, which finger holds it and what
 * the release leaves behind. toy() builds the object with or without a Rigidbody2D, and that
 * decides the path: without a body the object moves in the touch's own frame and the release
 * reports nothing; with one, the body is moved in a fixed step and the release passes a velocity
 * to the callback. Tests run a frame before the first touch.
 */
#include "game/touch/DragGameObject.h"

#include "engine/core/Transform.h"
#include "TouchFixture.h"

#include <gmock/gmock.h>
#include <optional>

using namespace engine;
using game::DragGameObject;
using game::DragType;

namespace {

class DragGameObjectTest : public touch_testing::TouchFixture {
protected:
    // A box at the origin; with a body that gravity leaves alone, so only the finger moves it.
    DragGameObject& toy(bool withBody) {
        GameObject& o = object("toy");
        o.addComponent<BoxCollider2D>();
        if (withBody) {
            auto& body = o.addComponent<Rigidbody2D>();
            body.gravityScale = 0;
        }
        auto& drag = o.addComponent<DragGameObject>();
        drag.setOnEndDragCallback([this](Vec2 v) { released = v; });
        return drag;
    }
    static Vec2 where(const DragGameObject& drag) { return Vec2(drag.transform().position()); }

    // Empty until the callback comes, which tells "no report" apart from a reported velocity of
    // zero.
    std::optional<Vec2> released;
};

// Compares each axis with a tolerance, because touch points pass through screen coordinates and
// back before they reach the object.
MATCHER_P(Near, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f;
}

struct Hold {
    const char* name;
    DragType type;
    Vec2 at; // where the object ends after the finger went down at (0.3, 0.2) and moved to (2, 1)
};

class Holding : public DragGameObjectTest, public testing::WithParamInterface<Hold> {};

TEST_P(Holding, TheObjectFollowsTheFingerAsItsDragTypeSays) {
    DragGameObject& drag = toy(false);
    drag.dragType = GetParam().type;
    frames(1);
    touch(TouchPhase::Began, {0.3f, 0.2f});
    EXPECT_TRUE(drag.isTouch());
    touch(TouchPhase::Moved, {2, 1});
    EXPECT_THAT(where(drag), Near(GetParam().at));
    touch(TouchPhase::Ended, {2, 1});
    EXPECT_FALSE(drag.isTouch());
    EXPECT_THAT(where(drag), Near(GetParam().at));
    EXPECT_FALSE(released) << "only a body's drag reports a velocity";
}

// Pivot puts the object's position on the finger, (2, 1). Delta keeps the offset at which it was
// taken: (2 - 0.3, 1 - 0.2) = (1.7, 0.8).
INSTANTIATE_TEST_SUITE_P(Types, Holding,
                         testing::Values(Hold{"PivotSnaps", DragType::Pivot, {2, 1}},
                                         Hold{
                                             "DeltaKeepsTheOffset", DragType::Delta, {1.7f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragGameObjectTest, AFingerDownBesideItOrASecondFingerDragsNothing) {
    DragGameObject& drag = toy(false);
    frames(1);
    // Finger 0 goes down three units away and then slides onto the toy; only where a finger goes
    // down decides whether it drags.
    touch(TouchPhase::Began, {3, 0}, 0);
    touch(TouchPhase::Moved, {0, 0}, 0);
    EXPECT_FALSE(drag.isTouch()) << "sliding on does not pick it up";
    touch(TouchPhase::Began, {0, 0}, 1);
    // Finger 2 lands on the toy while finger 1 holds it, so its move to (-2, 0) must change
    // nothing.
    touch(TouchPhase::Began, {0, 0}, 2);
    touch(TouchPhase::Moved, {-2, 0}, 2);
    EXPECT_THAT(where(drag), Near(Vec2(0, 0))) << "finger 1 holds it";
    // The toy was taken at its centre, so either drag type would bring it to (1, 1).
    touch(TouchPhase::Moved, {1, 1}, 1);
    EXPECT_THAT(where(drag), Near(Vec2(1, 1)));
}

struct Release {
    const char* name;
    bool stopsFirst;
    Vec2 velocity;
};

class Releasing : public DragGameObjectTest, public testing::WithParamInterface<Release> {};

TEST_P(Releasing, TheReleaseVelocityIsTheFingersLastStep) {
    toy(true);
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    touch(TouchPhase::Moved, {0.5f, 0});
    // The two steps differ in y so that the last one can be recognised: it gives (30, 15), the
    // first alone would give (30, 0) and their average (30, 7.5).
    touch(TouchPhase::Moved, {1, 0.25f});
    if (GetParam().stopsFirst) {
        // A frame without movement makes the last step zero.
        frames(1);
    }
    // Ends at the last point, in a frame of its own; that frame does not count as a stop, or
    // WhileMoving would report zero.
    touch(TouchPhase::Ended, {1, 0.25f});
    ASSERT_TRUE(released);
    EXPECT_THAT(*released, Near(GetParam().velocity));
}

INSTANTIATE_TEST_SUITE_P(Steps, Releasing,
                         testing::Values(Release{"AfterAStop", true, {0, 0}},
                                         // half a unit and a quarter in one 1/60 s frame
                                         Release{"WhileMoving", false, {30, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragGameObjectTest, TheBodyFollowsAndComesBackFreeWithItsOwnType) {
    DragGameObject& drag = toy(true);
    auto& body = *drag.gameObject().getComponent<Rigidbody2D>();
    // This constraint and the spin below differ from what the drag sets, so the checks after the
    // touch show that it changed both.
    body.constraints = RigidbodyConstraints2D::FreezePosition;
    body.setAngularVelocity(90);
    frames(1);
    touch(TouchPhase::Began, {0, 0});
    EXPECT_EQ(body.constraints, RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(body.angularVelocity(), 0);
    // Changed in mid-drag, so the Dynamic found after the release is the drag's doing.
    body.bodyType = RigidbodyType2D::Kinematic;
    touch(TouchPhase::Moved, {1.5f, -1});
    frames(3); // a fixed step lands it
    EXPECT_THAT(where(drag), Near(Vec2(1.5f, -1)));
    touch(TouchPhase::Ended, {1.5f, -1});
    // The constraints are cleared, not put back: FreezePosition from before the drag is gone.
    EXPECT_EQ(body.constraints, RigidbodyConstraints2D::None);
    EXPECT_EQ(body.bodyType, RigidbodyType2D::Dynamic);
}

} // namespace
