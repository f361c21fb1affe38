/*
 * Moves an object along three waypoints and checks its place frame by frame. The fixture builds
 * the traveller inactive, each test adjusts the component's fields, and begin() then wakes it, so
 * settings have to be made before that call. With a step of 0.1 units a frame, exact frame counts
 * decide where the object must be. The cases cover arrival and wrap-around at the end of a tour,
 * turning, pausing, resetting and replacing the route.
 */
#include "game/common/FollowPoints.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <glm/geometric.hpp>

using namespace engine;
using game::FollowPoints;
using Travel = FollowPoints::TypeTravel;

namespace {

// Waypoints (0, 0), (1, 0) and (1, 1) at depth 4; the traveller starts at (5, 5, -2).
class FollowPointsTest : public testing_support::EngineTest {
protected:
    FollowPointsTest() {
        for (Vec3 at : {Vec3(0, 0, 4), Vec3(1, 0, 4), Vec3(1, 1, 4)}) {
            Transform& point = object("waypoint").transform();
            point.setPosition(at);
            m_points.emplace_back(point);
        }
        m_traveller = &object("bird");
        m_traveller->transform().setPosition({5, 5, -2});
        // Switched off before the component is added, so that it does not wake until begin(), when
        // its points, speed and callback are in place.
        m_traveller->setActive(false);
        m_follow = &m_traveller->addComponent<FollowPoints>();
        m_follow->points = m_points;
        m_follow->followWithAngle = false;
        m_follow->speed = 6; // a tenth of a unit a frame
        m_follow->setOnCompleteCallback([this] { ++m_tours; });
    }
    void begin() { m_traveller->setActive(true); }
    Vec3 at() const { return m_traveller->transform().position(); }
    // Returns an AssertionResult rather than a bool so that a failing EXPECT_TRUE prints the place
    // the object was really at.
    static testing::AssertionResult near(Vec3 got, Vec3 expected) {
        if (glm::distance(got, expected) < 1e-4f) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "at (" << got.x << ", " << got.y << ", " << got.z << ")";
    }

    std::vector<Ref<Transform>> m_points;
    GameObject* m_traveller = nullptr;
    FollowPoints* m_follow = nullptr;
    int m_tours = 0;
};

TEST_F(FollowPointsTest, ItBeginsExactlyOnTheFirstWaypoint) {
    begin();
    frames(1); // placed, then the step arrives on it at once
    EXPECT_TRUE(near(at(), {0, 0, -2})) << "then travels at its own depth";
    EXPECT_EQ(m_follow->currentWayPoint, 1);
}

// Both modes share the route up to the last waypoint; these two places are where they part.
struct TourCase {
    Travel travel;
    Vec3 afterLastWaypoint; // where the object is in the frame it reaches waypoint 2
    Vec3 tenFramesLater;
};

class FollowPointsTourTest : public FollowPointsTest,
                             public testing::WithParamInterface<TourCase> {};

TEST_P(FollowPointsTourTest, ThreeWaypointsOneTourAndOnCompleteOnArrivingAtTheLast) {
    m_follow->typeTravel = GetParam().travel;
    begin();
    // One frame goes on being placed and arriving at waypoint 0, then ten steps of 0.1 cover the
    // 1-unit leg, hence 11.
    frames(11);
    EXPECT_TRUE(near(at(), {1, 0, -2})) << "at waypoint 1";
    EXPECT_EQ(m_follow->currentWayPoint, 2);
    frames(9);
    EXPECT_TRUE(near(at(), {1, 0.9f, -2}));
    EXPECT_EQ(m_tours, 0);
    frames(1);
    EXPECT_EQ(m_tours, 1) << "on arriving at the last waypoint";
    EXPECT_EQ(m_follow->currentWayPoint, 0);
    EXPECT_TRUE(near(at(), GetParam().afterLastWaypoint));
    // Circle covers 10 × 0.1 = 1 unit of the diagonal, 0.70711 on each axis. Restart spends the
    // first of these frames on waypoint 0, which leaves nine steps and x = 0.9.
    frames(10);
    EXPECT_TRUE(near(at(), GetParam().tenFramesLater));
    EXPECT_EQ(m_tours, 1) << "once per tour";
}

// Circle heads back along the diagonal; Restart is put on waypoint 0, reaches it at once
// on the next frame and heads for waypoint 1 again.
INSTANTIATE_TEST_SUITE_P(
    Modes, FollowPointsTourTest,
    testing::Values(TourCase{Travel::Circle, {1, 1, -2}, {1 - 0.70711f, 1 - 0.70711f, -2}},
                    TourCase{Travel::Restart, {0, 0, -2}, {0.9f, 0, -2}}));

TEST_F(FollowPointsTest, AStepThatWouldPassAWaypointStopsOnIt) {
    m_follow->speed = 18; // 0.3 a frame, on a 1-unit leg
    begin();
    // The first frame only arrives on waypoint 0, so four frames make three steps of 0.3. The next
    // step is cut to the 0.1 left, and the unused 0.2 is not carried into the following leg.
    frames(4);
    EXPECT_TRUE(near(at(), {0.9f, 0, -2}));
    frames(1);
    EXPECT_TRUE(near(at(), {1, 0, -2})) << "not 1.2";
    EXPECT_EQ(m_follow->currentWayPoint, 2) << "the next leg begins on the following frame";
    frames(1);
    EXPECT_TRUE(near(at(), {1, 0.3f, -2}));
}

TEST_F(FollowPointsTest, TheHeadingTurnsByAFractionOfSixteenTimesTheFrameTime) {
    m_follow->followWithAngle = true;
    begin();
    frames(2); // on waypoint 0, then heading for waypoint 1, due east: no turn yet
    EXPECT_NEAR(m_traveller->transform().eulerAngles().z, 0, 1e-3);
    frames(9); // at waypoint 1; the next frame heads north
    const float fraction = 16.0f / 60.0f;
    float expected = 0;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        // Each frame closes the same share of the angle still left: 90 × 0.2667 = 24, then 24 + 66
        // × 0.2667 = 41.6, then about 54.5 degrees.
        expected += (90 - expected) * fraction;
        EXPECT_NEAR(m_traveller->transform().eulerAngles().z, expected, 0.05) << "frame " << i;
    }
}

TEST_F(FollowPointsTest, AFrameLongEnoughTakesTheWholeTurnAtOnce) {
    m_follow->followWithAngle = true;
    ASSERT_TRUE(time().setTimeScale(4)); // 16 × 4/60 is over 1
    m_follow->speed = 1.5f;              // still a tenth of a unit a frame
    begin();
    frames(11);
    // The first frame heading north. An uncapped fraction of 1.07 would swing past to 96 degrees.
    frames(1);
    EXPECT_NEAR(m_traveller->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(FollowPointsTest, ResetGoesBackToTheStartButHeadsForTheSameWaypoint) {
    begin();
    frames(5);
    m_follow->Reset();
    EXPECT_TRUE(near(at(), {5, 5, -2}));
    EXPECT_EQ(m_follow->currentWayPoint, 1);
    frames(1);
    // Both depths are zeroed because travel ignores the waypoint's depth and keeps the object's
    // own -2.
    const Vec3 toward = glm::normalize(Vec3(1, 0, 0) - Vec3(5, 5, 0)) * 0.1f;
    EXPECT_TRUE(near(at(), Vec3(5, 5, -2) + toward));
}

TEST_F(FollowPointsTest, StopAndPlayHoldAndResumeWhereItWas) {
    begin();
    frames(5);
    m_follow->Stop();
    frames(10);
    EXPECT_TRUE(near(at(), {0.4f, 0, -2}));
    m_follow->Play();
    frames(1);
    EXPECT_TRUE(near(at(), {0.5f, 0, -2}));
}

TEST_F(FollowPointsTest, WithoutPlayOnAwakeItWaitsOnTheFirstWaypoint) {
    m_follow->playOnAwake = false;
    begin();
    frames(10);
    EXPECT_TRUE(near(at(), {0, 0, 4})) << "placed on it, all three coordinates";
}

TEST_F(FollowPointsTest, WithFewerThanTwoWaypointsItNeverMoves) {
    m_follow->points = {m_points[1]};
    begin();
    frames(10);
    // An explicit Play does not get round the two-waypoint minimum either.
    m_follow->Play();
    frames(10);
    EXPECT_TRUE(near(at(), {5, 5, -2}));
}

TEST_F(FollowPointsTest, SetPointsStartsAFreshTourAndKeepsTheFirstStartingPlace) {
    begin();
    frames(15);
    // The first setPoints call takes this place as the new start, replacing (5, 5, -2). At the
    // second call the object stands on (1, 1, -2), which must not be taken.
    m_traveller->transform().setPosition({7, 7, -2});
    m_follow->setPoints({m_points[2], m_points[0]});
    EXPECT_TRUE(near(at(), {1, 1, -2}));
    EXPECT_EQ(m_follow->currentWayPoint, 0);
    m_follow->setPoints({m_points[1], m_points[0]});
    m_follow->Reset();
    EXPECT_TRUE(near(at(), {7, 7, -2})) << "taken at the first call only";
}

} // namespace
