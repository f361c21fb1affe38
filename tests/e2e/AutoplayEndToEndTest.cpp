// The autoplayer of the real app, as ./play runs it: started in the capsule machine it plays
// its games there; started from the first scene it makes the whole trip, from the menu by the
// minigame's icon to the machine and back by the home button, and leaves a screenshot of each
// end of the trip.
#include "AppProcess.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Start {
    const char* name;
    std::vector<std::string> options;
    std::vector<const char*> tripShots;
};

class Autoplay : public testing::TestWithParam<Start> {};

TEST_P(Autoplay, PlaysItsGamesAndSaysSo) {
    const Start& start = GetParam();
    e2e::DataDir data;
    const std::filesystem::path shots = data.path() / "shots";
    std::vector<std::string> command{ORV_APP, "--headless", "--autoplay", "1", "--seed", "3"};
    command.insert(command.end(), {"--data-dir", data.path().string(), "--screenshot-every-phase",
                                   shots.string()});
    command.insert(command.end(), start.options.begin(), start.options.end());
    e2e::AppProcess app(command);
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.answer(), "games completed: 1");
    EXPECT_EQ(app.finish(), 0);
    EXPECT_TRUE(engine::Image::loadPng(shots / "game-01-cat-dancing.png").has_value());
    for (const char* shot : start.tripShots) {
        EXPECT_TRUE(engine::Image::loadPng(shots / shot).has_value()) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Autoplay,
    testing::Values(Start{"InTheMachine", {"--scene", "MgRirovidoLandscape"}, {}},
                    Start{"FromTheFirstScene",
                          {},
                          {"trip-1-menu.png", "trip-2-machine.png", "trip-3-back-in-menu.png"}}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

} // namespace
