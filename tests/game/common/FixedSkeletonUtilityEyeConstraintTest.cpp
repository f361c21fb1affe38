/*
 * Checks that a pair of eyes shifts towards a target, by no more than a radius and at a limited
 * speed. The fixture builds a skeleton with a follower, and a head with two eyes below it; the
 * constraint runs as part of the skeleton's frame. The tests move the target, run frames and
 * measure how far the eyes are from their rest places. Both eyes are expected to shift alike, as
 * the direction is taken from the centre between them.
 */
#include "game/common/FixedSkeletonUtilityEyeConstraint.h"

#include "engine/core/Transform.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonFiles.h"
#include "support/EngineTest.h"

#include <glm/geometric.hpp>

using namespace engine;
using game::FixedSkeletonUtilityEyeConstraint;
using testing_support::kFrameTime;

namespace {

// A head at (10, 5) whose two eyes rest at local (-1, 0) and (1, 0.5), so their box's centre
// is local (0, 0.25), world (10, 5.25).
class EyeConstraintTest : public testing_support::EngineTest {
protected:
    EyeConstraintTest() {
        GameObject& cat = object("cat");
        // Kept inactive while it is put together, so that the components wake at the end with the
        // skeleton data, the eyes and the target already set.
        cat.setActive(false);
        m_skeleton = &cat.addComponent<SkeletonAnimation>();
        m_data = m_files.load(testing_support::minimalSkeleton());
        m_skeleton->setSkeletonData(m_data);
        cat.addComponent<BoneFollower>();

        GameObject& head = object("head");
        head.transform().setParent(&cat.transform());
        head.transform().setPosition({10, 5, 0});
        m_left = &eye(head, "left", {-1, 0, 0});
        m_right = &eye(head, "right", {1, 0.5f, 0});
        m_eyes = &head.addComponent<FixedSkeletonUtilityEyeConstraint>();
        m_eyes->eyes = {Ref<Transform>(m_left), Ref<Transform>(m_right)};
        m_target = &object("finger").transform();
        m_eyes->target = Ref<Transform>(m_target);
        cat.setActive(true);
    }

    Transform& eye(GameObject& head, std::string name, Vec3 local) {
        Transform& t = object(std::move(name)).transform();
        // Here false means the world place is not kept on reparenting; the local position set next
        // is what counts.
        t.setParent(&head.transform(), false);
        t.setLocalPosition(local);
        return t;
    }
    // Both eyes' shift from their rest places.
    Vec3 leftShift() const { return m_left->position() - Vec3(9, 5, 0); }
    // In the same way, (10, 5) + (1, 0.5) = (11, 5.5).
    Vec3 rightShift() const { return m_right->position() - Vec3(11, 5.5f, 0); }

    testing_support::SkeletonFiles m_files;
    std::shared_ptr<const SkeletonData> m_data;
    SkeletonAnimation* m_skeleton = nullptr;
    FixedSkeletonUtilityEyeConstraint* m_eyes = nullptr;
    Transform* m_left = nullptr;
    Transform* m_right = nullptr;
    Transform* m_target = nullptr;
};

TEST_F(EyeConstraintTest, ATargetAUnitOrMoreAwayDrawsEachEyeTheRadiusTowardsIt) {
    m_target->setPosition({10, 15.25f, 0}); // straight above the centre, far off
    frames(30); // the skeleton's follower runs the constraint every frame
    // The target is 10 units above the centre, but the distance counts as 1 at most, so the shift
    // is the radius of 0.5.
    EXPECT_NEAR(glm::distance(leftShift(), Vec3(0, 0.5f, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(rightShift(), Vec3(0, 0.5f, 0)), 0, 1e-5);
}

TEST_F(EyeConstraintTest, ACloserTargetDrawsThemProportionallyLess) {
    m_eyes->radius = 2;
    m_target->setPosition({10.6f, 5.25f, 0}); // 0.6 to the right of the centre
    frames(30);
    // Below one unit the shift is the distance times the radius: 0.6 * 2 = 1.2.
    EXPECT_NEAR(glm::distance(leftShift(), Vec3(1.2f, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(rightShift(), Vec3(1.2f, 0, 0)), 0, 1e-5);
}

// With the target on the centre there is no direction to look in; the shift must come out as zero,
// not as an invalid number.
TEST_F(EyeConstraintTest, ATargetAtTheCentreLeavesTheEyesAtRest) {
    m_target->setPosition({10, 5.25f, 0});
    frames(30);
    EXPECT_NEAR(glm::length(leftShift()), 0, 1e-5);
    EXPECT_NEAR(glm::length(rightShift()), 0, 1e-5);
}

TEST_F(EyeConstraintTest, ASuddenMoveIsFollowedAtSpeedNotInAJump) {
    m_eyes->speed = 3;
    m_eyes->radius = 1;
    m_target->setPosition({20, 5.25f, 0});
    // Lets the eyes reach their full shift of 1 to the right, so the way back starts from a known
    // place.
    frames(60);
    EXPECT_NEAR(glm::distance(leftShift(), Vec3(1, 0, 0)), 0, 1e-5);

    m_target->setPosition({0, 5.25f, 0}); // the other side: two units for the eyes to go
    frames(1);
    // 3 units a second over 60 frames is 0.05 a frame, so x goes from 1 to 0.95.
    EXPECT_NEAR(leftShift().x, 1 - 3 * kFrameTime, 1e-4) << "one frame's worth of speed";
    frames(19);
    EXPECT_NEAR(leftShift().x, 0, 1e-4) << "a third of a second: one unit";
    // 40 frames at 0.05 make exactly the two units from 1 to -1.
    frames(20);
    EXPECT_NEAR(leftShift().x, -1, 1e-4) << "and no further";
}

TEST_F(EyeConstraintTest, WithoutATargetTheEyesKeepLookingAtTheLastPoint) {
    m_target->setPosition({10, 0, 0}); // below
    frames(30);
    m_eyes->target = nullptr;
    // Moves the former target far to the side. The eyes keep looking down, so the last point is
    // held as a position and not read from this transform.
    m_target->setPosition({30, 5.25f, 0});
    frames(30);
    EXPECT_FLOAT_EQ(m_eyes->targetPosition.y, 0);
    EXPECT_NEAR(glm::distance(leftShift(), Vec3(0, -0.5f, 0)), 0, 1e-5);
}

TEST_F(EyeConstraintTest, ADisabledConstraintLeavesTheEyesAlone) {
    m_eyes->setEnabled(false);
    m_target->setPosition({10, 15, 0});
    frames(30);
    EXPECT_NEAR(glm::length(leftShift()), 0, 1e-6);
}

} // namespace
