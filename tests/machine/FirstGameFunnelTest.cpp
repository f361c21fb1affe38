// The first game's funnel over the shipped machine scene: two scripted games report the five
// steps once each and in order, the progress kept under the funnel's key.
#include "game/monetisation/FirstGameFunnel.h"

#include "engine/base/Service.h"
#include "engine/platform/null/NullAnalytics.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "game/minigame/MachineAutoplay.h"
#include "MachineScene.h"

#include <gmock/gmock.h>

namespace {

using engine::platform::AnalyticsEvent;
using game::FirstGameFunnel;

// Far more than two games take.
constexpr int kFrameLimit = 60 * 120;

TEST(FirstGameFunnelTest, TwoGamesReportEveryStepOnceAndInOrder) {
    engine::Installed<engine::platform::Analytics> analytics(
        std::make_unique<engine::platform::NullAnalytics>());
    testing_support::MachineScene machine(5, testing_support::MachineScene::Drawing::None);
    game::MachineAutoplay& player = game::MachineAutoplay::create({2, 5, {}});
    for (int frame = 0; frame < kFrameLimit && !player.finished(); ++frame) {
        machine.frames(1);
    }
    ASSERT_TRUE(player.finished() && !player.failed());
    std::vector<std::string> steps;
    for (const AnalyticsEvent& event : analytics->loggedSince(0)) {
        if (event.name == FirstGameFunnel::EVENT_NAME) {
            steps.push_back(
                std::get<std::string>(event.parameters.at(std::string(FirstGameFunnel::KEY))));
        }
    }
    EXPECT_THAT(steps, testing::ElementsAre("first_figure_placed", "machine_full", "capsule_open",
                                            "cat_dancing", "next_game"));
    EXPECT_EQ(engine::Engine::prefs().getInt(FirstGameFunnel::KEY, -1), 4);
}

} // namespace
