// The app's journey through the automation driver, from its start: the boot, the logo, the
// intro and the main menu, then the minigame and the menu again, each move under the loading
// screen, which a screenshot shows covering the screen with its gradient.
#include "DrivenApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using App = e2e::DrivenApp;

struct Probe {
    const char* what;
    int x, y;
    engine::Rgba8 colour;
};

// The gradient's bottom stop, its top stop, and the bar under the dancing robot.
constexpr Probe kCovered[] = {
    {"the gradient's bottom stop", 640, 712, {0xFF, 0xC9, 0xDE, 255}},
    {"the gradient's top stop", 100, 8, {0x8F, 0xD8, 0xFF, 255}},
    {"the gradient's top stop, right", 1200, 8, {0x8F, 0xD8, 0xFF, 255}},
};

void expectCovered(const std::optional<engine::Image>& shot, const std::string& when) {
    ASSERT_TRUE(shot.has_value()) << when;
    for (const Probe& probe : kCovered) {
        const engine::Rgba8 seen = shot->pixel(probe.x, probe.y);
        EXPECT_TRUE(std::abs(seen.r - probe.colour.r) <= 8 &&
                    std::abs(seen.g - probe.colour.g) <= 8 &&
                    std::abs(seen.b - probe.colour.b) <= 8)
            << when << ": " << probe.what << " is rgb(" << int(seen.r) << ", " << int(seen.g)
            << ", " << int(seen.b) << ")";
    }
}

constexpr int kCoverFrames = 30; // the loading screen's startTime, 0.5 s

TEST(FlowEndToEnd, TheAppGoesFromItsStartToTheMenuAndToTheMinigameAndBackUnderCover) {
    App app({"--seed", "4"});
    // Bought off, the banner stays away from the top of the cover that this journey looks at.
    app.ask("pref set noads int 1");
    EXPECT_EQ(app.scene(), "Boot");
    ASSERT_TRUE(app.reach("MainMenu", 1200)) << "the start ends in the menu";
    EXPECT_TRUE(app.ask("find \"Canvas/Scroll/IconsGrid/icon-MgRirovido-Landscape\"")["found"]);

    app.ask("call GameLoadingScreen GameLoadingScreen doTransitionToMg MgRirovidoLandscape");
    app.frames(kCoverFrames + 1);
    EXPECT_EQ(app.scene(), "MgRirovidoLandscape") << "loaded under the cover";
    expectCovered(app.screenshot("to-minigame.png"), "on the way to the minigame");
    ASSERT_TRUE(app.reach("MgRirovidoLandscape", 300));

    app.ask("call GameLoadingScreen GameLoadingScreen doTransitionToMain");
    app.frames(kCoverFrames + 1);
    expectCovered(app.screenshot("to-menu.png"), "on the way back to the menu");
    ASSERT_TRUE(app.reach("MainMenu", 300));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST(FlowEndToEnd, AMinigameStartedDirectlyFindsTheLoadingScreenAndGoesToTheMenu) {
    App app({"--scene", "MgRirovidoLandscape", "--seed", "4"});
    EXPECT_EQ(app.scene(), "MgRirovidoLandscape");
    EXPECT_TRUE(app.ask("find GameLoadingScreen")["found"]);
    app.ask("call GameLoadingScreen GameLoadingScreen doTransitionToMain");
    ASSERT_TRUE(app.reach("MainMenu", 300));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

} // namespace
