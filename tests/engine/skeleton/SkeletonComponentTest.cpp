// The skeleton components in a running engine: the frame step, time scales, skins and
// timed sequences waiting on completions.
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonFiles.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing_support::minimalSkeleton;

namespace {

class Waiter : public Behaviour {
public:
    std::vector<std::string> journal;

    // Both parameters are taken by value so that they live in the coroutine's frame. References
    // could dangle while it is suspended, as the callers pass temporaries.
    Sequence waitFor(TrackEntry entry, std::string name) {
        co_await entry.complete();
        // The note carries the frame in which the sequence resumed, such as "second@41".
        journal.push_back(name + "@" + std::to_string(Engine::time().frameCount()));
    }
};

class SkeletonComponentTest : public testing_support::EngineTest {
protected:
    SkeletonComponentTest() {
        nlohmann::json document = minimalSkeleton();
        // In this skin the slot's attachment keeps the name "square" but shows the image "wide",
        // so a skin change can be told by the region's name.
        document["skins"]["wide"]["main"]["square"]["image"] = "wide";
        // 0.5 s long, posing the root at 30° from its very start.
        document["animations"]["tilt"]["bones"]["root"]["rotation"] =
            nlohmann::json::parse(R"([{"time": 0, "value": 30}, {"time": 0.5, "value": 30}])");
        m_data = m_files.load(document);
    }

    SkeletonAnimation& skeleton() {
        auto& component = object("robot").addComponent<SkeletonAnimation>();
        component.setSkeletonData(m_data);
        return component;
    }

    testing_support::SkeletonFiles m_files;
    std::shared_ptr<const SkeletonData> m_data;
};

TEST_F(SkeletonComponentTest, AdvancingByNothingAppliesANewAnimationAtOnce) {
    SkeletonAnimation& robot = skeleton();
    // Setting the animation only queues it on the track. The bones keep the setup pose until the
    // next advance.
    robot.setAnimation(0, "tilt", true);
    EXPECT_FLOAT_EQ(robot.skeleton()->bones()[0].rotation, 0) << "not before an advance";
    robot.advance(0);
    EXPECT_FLOAT_EQ(robot.skeleton()->bones()[0].rotation, 30);
}

TEST_F(SkeletonComponentTest, StartsWithItsFieldsAnimationAndSkin) {
    auto& robot = object("robot").addComponent<SkeletonGraphic>();
    robot.animation = "tilt";
    robot.skin = "wide";
    // The fields are filled first because this call picks them up. It also poses the skeleton and
    // builds the draw list, so the checks need no frame.
    robot.setSkeletonData(m_data);
    EXPECT_FLOAT_EQ(robot.skeleton()->bones()[0].rotation, 30);
    EXPECT_EQ(robot.skeleton()->skin().name(), "wide");
    ASSERT_EQ(robot.drawList().quads().size(), 1u);
    EXPECT_EQ(m_data->regions[std::size_t(robot.drawList().quads()[0].region)].name, "wide");
}

TEST_F(SkeletonComponentTest, FramesAdvanceWithScaledTimeAndOwnTimeScale) {
    SkeletonAnimation& robot = skeleton();
    robot.timeScale = 2;
    // The two scales multiply: 0.5 × 2 = 1, so six frames move the entry by exactly six frame
    // times. That is 0.1 s, well inside the 0.5 s loop.
    time().setTimeScale(0.5f);
    const TrackEntry entry = robot.setAnimation(0, "tilt", true);
    frames(6);
    EXPECT_NEAR(entry.time(), 6 * testing_support::kFrameTime, 1e-6);

    robot.setEnabled(false);
    frames(6);
    EXPECT_NEAR(entry.time(), 6 * testing_support::kFrameTime, 1e-6) << "disabled: not advanced";
}

TEST_F(SkeletonComponentTest, SkinChangeRedrawsAtOnce) {
    SkeletonAnimation& robot = skeleton();
    ASSERT_TRUE(robot.setSkin("wide"));
    EXPECT_EQ(m_data->regions[std::size_t(robot.drawList().quads()[0].region)].name, "wide");
    // A refused skin returns false, logs one error and leaves the `skin` field at the last one
    // that worked.
    EXPECT_FALSE(robot.setSkin("tartan"));
    EXPECT_EQ(robot.skin, "wide");
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(SkeletonComponentTest, DrawListFollowsTheObjectTransform) {
    SkeletonAnimation& robot = skeleton();
    robot.transform().setPosition({3, 4, 0});
    // The draw list holds world positions, so it must be rebuilt by a frame after the object
    // moves.
    frames(1);
    // The 10-pixel square at 1 pixel per unit, centred on the object.
    EXPECT_FLOAT_EQ(robot.drawList().quads()[0].corners[0].x, -2);
    // Half the square is 5 units, so the first corner, its lower left, lies at (3 - 5, 4 - 5) =
    // (-2, -1).
    EXPECT_FLOAT_EQ(robot.drawList().quads()[0].corners[0].y, -1);
}

TEST_F(SkeletonComponentTest, SequenceWaitingOnAReplacedEntryKeepsWaiting) {
    SkeletonAnimation& robot = skeleton();
    auto& waiter = robot.gameObject().addComponent<Waiter>();
    // The inner call runs first: setAnimation starts the entry and its handle goes into the
    // coroutine, which waits for this entry and not for whatever the track plays later.
    waiter.startSequence("first", waiter.waitFor(robot.setAnimation(0, "tilt", false), "first"));
    frames(10); // 1/6 s of the 1/2 s animation
    // Replaces the first entry after 10 of the 30 frames it needs, so it does not complete and its
    // sequence stays suspended, even 120 frames later.
    waiter.startSequence("second", waiter.waitFor(robot.setAnimation(0, "tilt", false), "second"));
    frames(120);
    // The second entry completes in frame 40 (10 + 30); its waiter resumes the frame after.
    EXPECT_THAT(waiter.journal, testing::ElementsAre("second@41"));
    EXPECT_TRUE(waiter.isSequenceRunning("first"));
}

TEST_F(SkeletonComponentTest, WithoutDataNothingIsShownAndCallsAreRefused) {
    auto& robot = object("robot").addComponent<SkeletonAnimation>();
    frames(1);
    EXPECT_EQ(robot.skeleton(), nullptr);
    // The refusal yields an entry that tests false and logs the one error counted below. The frame
    // run without data logs none.
    EXPECT_FALSE(robot.setAnimation(0, "tilt", true));
    EXPECT_EQ(takeErrors().size(), 1u);
}

} // namespace
