// The autoplayer of the real app, as ./play runs it: started in the capsule machine it plays
// its games there; started from the first scene it makes the whole trip, from the menu by the
// minigame's icon to the machine and back by the home button, and leaves a screenshot of each
// end of the trip.
#include "AppProcess.h"
#include "ColourNear.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A point of a screenshot (pixels from the top left) and the colour it must show.
struct Look {
    const char* shot;
    int x, y;
    engine::Rgba8 colour;
};

struct Start {
    const char* name;
    std::vector<std::string> options;
    std::vector<Look> tripShots;
};

// The trip's pictures show the interface as well as the world: the menu's icons are on a
// canvas, drawn at the end of a frame.
const std::vector<Look> kTrip = {
    {"trip-1-menu.png", 300, 250, {224, 49, 49, 255}},         // the machine icon's red base
    {"trip-2-machine.png", 1160, 187, {255, 146, 43, 255}},    // the home button's orange
    {"trip-3-back-in-menu.png", 300, 250, {224, 49, 49, 255}}, // the menu again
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
    for (const Look& look : start.tripShots) {
        const std::optional<engine::Image> shot = engine::Image::loadPng(shots / look.shot);
        ASSERT_TRUE(shot.has_value()) << look.shot;
        const engine::Rgba8 seen = shot->pixel(look.x, look.y);
        EXPECT_TRUE(e2e::colourNear(seen, look.colour, 24))
            << look.shot << " at " << look.x << ", " << look.y << " is rgb(" << int(seen.r) << ", "
            << int(seen.g) << ", " << int(seen.b) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, Autoplay,
    testing::Values(Start{"InTheMachine", {"--scene", "MgRirovidoLandscape"}, {}},
                    Start{"FromTheFirstScene", {}, kTrip}),
    [](const testing::TestParamInfo<Start>& info) { return std::string(info.param.name); });

} // namespace
