/*
 * Checks that the listeners run at once on every switch from inactive to active, with no frame
 * needed in between, and that a component added to an inactive object stays silent until then.
 */
#include "game/common/OnEnableEvent.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class OnEnableEventTest : public testing_support::EngineTest {};

TEST_F(OnEnableEventTest, EachTimeTheObjectComesAliveTheListRuns) {
    GameObject& sparkle = object("Sparkle");
    sparkle.setActive(false);
    auto& event = sparkle.addComponent<game::OnEnableEvent>();
    int raised = 0;
    event.onEnabled.addListener([&] { ++raised; });
    frames(2);
    EXPECT_EQ(raised, 0) << "not while the object is off";
    sparkle.setActive(true);
    EXPECT_EQ(raised, 1);
    sparkle.setActive(false);
    sparkle.setActive(true);
    EXPECT_EQ(raised, 2);
}

} // namespace
