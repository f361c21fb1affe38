// Objects following bones, and the order their constraints run in.
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/Transform.h"
#include "engine/skeleton/BoneConstraint.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonFiles.h"
#include "support/EngineTest.h"

#include <functional>
#include <gmock/gmock.h>

using namespace engine;

namespace {

// Notes its name, and where the follower stood, each time it runs.
class Noting : public BoneConstraint {
public:
    // Shared by all instances, and dereferenced on each run, so the fixture must set it before any
    // constraint runs.
    static inline std::vector<std::string>* journal = nullptr;
    std::string name;
    Ref<Transform> watched;
    // Optional extra step, run after the note is written, so a constraint that switches another
    // off is itself still recorded.
    std::function<void()> then;

    // Reads the position at the moment of the call, so the note tells whether the follower had
    // been placed already. The :g format drops trailing zeros, giving notes such as "first(12,0)".
    void constrain(BoneFollower&) override {
        const Vec3 at = watched->position();
        journal->push_back(fmt::format("{}({:g},{:g})", name, at.x, at.y));
        if (then) {
            then();
        }
    }
};

class BoneFollowerTest : public testing_support::EngineTest {
protected:
    BoneFollowerTest() {
        Noting::journal = &m_journal;
        nlohmann::json document = testing_support::minimalSkeleton();
        document["bones"] = nlohmann::json::parse(R"([
            {"name": "root"},
            {"name": "hand", "parent": "root", "position": [2, 0], "rotation": 90}])");
        // Half a second to lift the hand from (2, 0) to (2, 6).
        document["animations"]["lift"]["bones"]["hand"]["position"] = nlohmann::json::parse(
            R"([{"time": 0, "value": [2, 0]}, {"time": 0.5, "value": [2, 6]}])");
        m_data = m_files.load(document);

        GameObject& robot = object("robot");
        // With the hand at (2, 0) on a root at the origin, the robot's offset puts the hand at
        // (12, 0) in the world, the position the journals expect.
        robot.transform().setPosition({10, 0, 0});
        m_skeleton = &robot.addComponent<SkeletonAnimation>();
        m_skeleton->setSkeletonData(m_data);
        m_balloon = &object("balloon").transform();
        m_follower = &robot.addComponent<BoneFollower>();
        m_follower->bones = {"hand"};
        m_follower->followers = {Ref<Transform>(m_balloon)};
    }
    // The static pointer outlives the fixture, whose journal it points to, so it is cleared before
    // that member goes.
    ~BoneFollowerTest() override { Noting::journal = nullptr; }

    // Adds a constraint on an object of its own. Calls made in turn also fix the order of
    // registration, which decides between constraints of equal `order`.
    Noting& constraint(std::string name, int order) {
        GameObject& holder = object(name);
        // Kept inactive while the fields are filled, so that the constraint already has its order
        // and follower when it becomes enabled.
        holder.setActive(false);
        auto& noting = holder.addComponent<Noting>();
        // The name is moved from only here, after object() has used it.
        noting.name = std::move(name);
        noting.order = order;
        noting.follower = Ref<BoneFollower>(m_follower);
        noting.watched = Ref<Transform>(m_balloon);
        holder.setActive(true);
        return noting;
    }

    std::vector<std::string> m_journal;
    testing_support::SkeletonFiles m_files;
    std::shared_ptr<const SkeletonData> m_data;
    SkeletonAnimation* m_skeleton = nullptr;
    BoneFollower* m_follower = nullptr;
    Transform* m_balloon = nullptr;
};

TEST_F(BoneFollowerTest, FollowerTakesItsBonesWorldPositionAndTurn) {
    m_skeleton->setAnimation(0, "lift", false);
    // At 60 frames a second. The hand has risen 6 × 0.25 / 0.5 = 3, and its 90° come from the
    // setup pose, since "lift" keys only the position.
    frames(15); // a quarter second: halfway up
    EXPECT_NEAR(m_balloon->position().x, 12, 1e-4f);
    EXPECT_NEAR(m_balloon->position().y, 3, 1e-3f);
    EXPECT_NEAR(m_balloon->eulerAngles().z, 90, 1e-3f);
}

TEST_F(BoneFollowerTest, ConstraintsRunByOrderThenRegistrationAfterEveryFollowerIsPlaced) {
    constraint("late", 2);
    constraint("first", 0);
    constraint("middle", 1);
    constraint("second", 0);
    // Advancing by zero poses the bones, places the follower and runs the constraints without
    // needing a frame. Sorted by order this gives 0, 0, 1, 2, and the two zeros keep the order
    // they were added in.
    m_skeleton->advance(0);
    EXPECT_THAT(m_journal,
                testing::ElementsAre("first(12,0)", "second(12,0)", "middle(12,0)", "late(12,0)"));
}

TEST_F(BoneFollowerTest, DisabledConstraintLeavesAndRejoinsAtTheEndOfItsOrder) {
    Noting& first = constraint("first", 0);
    constraint("second", 0);
    first.setEnabled(false);
    m_skeleton->advance(0);
    EXPECT_THAT(m_journal, testing::ElementsAre("second(12,0)"));

    m_journal.clear();
    // Enabling registers it anew, behind "second", which has the same order and stayed registered.
    first.setEnabled(true);
    m_skeleton->advance(0);
    EXPECT_THAT(m_journal, testing::ElementsAre("second(12,0)", "first(12,0)"));
}

TEST_F(BoneFollowerTest, ConstraintSwitchedOffByAnotherWhileRunningIsSkipped) {
    constraint("first", 0);
    Noting& switcher = constraint("switch", 1);
    Noting& victim = constraint("victim", 2);
    // Runs at order 1, while the victim's turn at order 2 is still to come in the same pass. The
    // change must therefore take effect at once, not from the next advance.
    switcher.then = [&victim] {
        victim.setEnabled(false);
    };
    m_skeleton->advance(0);
    EXPECT_THAT(m_journal, testing::ElementsAre("first(12,0)", "switch(12,0)"));
}

TEST_F(BoneFollowerTest, UnknownBoneIsLoggedAndItsFollowerStays) {
    m_follower->bones = {"tail"};
    // A place the hand does not reach: had the follower been moved to it, the balloon would be at
    // (12, 0).
    m_balloon->setPosition({-1, -1, 0});
    m_skeleton->advance(0);
    EXPECT_EQ(m_balloon->position(), Vec3(-1, -1, 0));
    const std::vector<std::string> errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("no bone named 'tail'"));
}

} // namespace
