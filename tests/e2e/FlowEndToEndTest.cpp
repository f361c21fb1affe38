// The app's journey through the automation driver, from its start: the boot, the logo, the
// intro and the main menu, then the minigame and the menu again, each by a finger's tap (on
// the menu's icon, on the minigame's home button) and each move under the loading screen,
// which a screenshot shows covering the screen with its gradient.
#include "DrivenApp.h"

#include <cstdlib>
#include <filesystem>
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

// The menu's icons are elements of a canvas, at screen pixels; the home button is in the world.
void tapMachineIcon(App& app) {
    const auto at =
        app.ask("find \"Canvas/Scroll/IconsGrid/icon-MgRirovido-Landscape\"")["position"];
    app.tap(at[0].get<double>(), at[1].get<double>());
}

void tapHomeButton(App& app) {
    const auto at = app.ask("find scene-home-btn")["position"];
    app.tapWorld(at[0].get<double>(), at[1].get<double>());
}

TEST(FlowEndToEnd, TheAppGoesFromItsStartToTheMenuAndToTheMinigameAndBackUnderCover) {
    App app({"--seed", "4"});
    // Bought off, the banner stays away from the top of the cover that this journey looks at.
    app.ask("pref set noads int 1");
    EXPECT_EQ(app.scene(), "Boot");
    ASSERT_TRUE(app.reach("MainMenu", 1200)) << "the start ends in the menu";

    tapMachineIcon(app);
    app.frames(kCoverFrames);
    EXPECT_EQ(app.scene(), "MgRirovidoLandscape") << "loaded under the cover";
    expectCovered(app.screenshot("to-minigame.png"), "on the way to the minigame");
    ASSERT_TRUE(app.reach("MgRirovidoLandscape", 300));

    tapHomeButton(app);
    app.frames(kCoverFrames);
    expectCovered(app.screenshot("to-menu.png"), "on the way back to the menu");
    ASSERT_TRUE(app.reach("MainMenu", 300));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

// How many banners the ad network holds (a destroyed one leaves), and whether the newest shows.
struct Banners {
    std::size_t made = 0;
    bool newestVisible = false;
};

Banners banners(App& app) {
    Banners seen;
    const auto book = app.ask("ads");
    for (const auto& ad : book["ads"]) {
        if (ad["kind"] == "banner") {
            ++seen.made;
            seen.newestVisible = ad["visible"].get<bool>();
        }
    }
    return seen;
}

// Shots a developer can look at: build/test/tests/e2e/trip-*.png.
std::optional<engine::Image> tripShot(App& app, const std::string& name) {
    const std::filesystem::path file = std::filesystem::current_path() / ("trip-" + name + ".png");
    app.ask("screenshot " + file.string());
    return engine::Image::loadPng(file);
}

// The home button's orange ring, left of its house, where the world point (8.4, 2.6) falls on
// a 1280 x 720 screen (from the top left, as the picture's pixels count).
constexpr Probe kHomeButton{"the home button", 1160, 720 - 533, {0xFF, 0x8A, 0x3D, 255}};

TEST(FlowEndToEnd, AFingerTravelsMenuMachineAndMenuAndTheMachinesBannerGoesWithIt) {
    App app({"--seed", "5"});
    ASSERT_TRUE(app.reach("MainMenu", 1200));
    app.frames(30);
    tripShot(app, "1-menu");
    const Banners atStart = banners(app);

    tapMachineIcon(app);
    ASSERT_TRUE(app.reach("MgRirovidoLandscape", 300));
    app.frames(30);
    EXPECT_EQ(banners(app).made, atStart.made + 1) << "the icon asked for a banner";
    EXPECT_TRUE(banners(app).newestVisible);
    const std::optional<engine::Image> machine = tripShot(app, "2-machine");
    ASSERT_TRUE(machine.has_value());
    const engine::Rgba8 seen = machine->pixel(kHomeButton.x, kHomeButton.y);
    EXPECT_TRUE(std::abs(seen.r - kHomeButton.colour.r) <= 24 &&
                std::abs(seen.g - kHomeButton.colour.g) <= 24 &&
                std::abs(seen.b - kHomeButton.colour.b) <= 24)
        << kHomeButton.what << " is rgb(" << int(seen.r) << ", " << int(seen.g) << ", "
        << int(seen.b) << ")";

    tapHomeButton(app);
    ASSERT_TRUE(app.reach("MainMenu", 300));
    app.frames(30);
    tripShot(app, "3-menu-again");
    EXPECT_EQ(banners(app).made, atStart.made) << "the home button took the icon's banner away";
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
