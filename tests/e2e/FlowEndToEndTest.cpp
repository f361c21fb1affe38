// The app's journey through the automation driver, from its start: the boot, the logo, the
// intro and the main menu, then the minigame and the menu again, each move under the loading
// screen, which a screenshot shows covering the screen with its gradient.
#include "AppProcess.h"
#include "DataDir.h"
#include "engine/render/Image.h"
#include "LoggedErrors.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

class App {
public:
    explicit App(std::vector<std::string> options) : m_app(command(std::move(options))) {}

    Json ask(const std::string& line) {
        const Json answer = Json::parse(m_app.ask(line), nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer;
    }
    void frames(int n) { ask("frames " + std::to_string(n)); }
    std::string scene() { return ask("scene").value("name", ""); }
    bool onTransition() {
        return ask("get GameLoadingScreen GameLoadingScreen onTransition").value("value", true);
    }
    // Runs frames ten at a time until the scene is `name` and no transition runs, at most
    // `limit` frames; whether it got there.
    bool reach(const std::string& name, int limit) {
        for (int ran = 0; ran < limit; ran += 10) {
            if (scene() == name && !onTransition()) {
                return true;
            }
            frames(10);
        }
        return false;
    }
    std::optional<engine::Image> screenshot(const std::string& name) {
        const auto file = m_data.path() / name;
        ask("screenshot " + file.string());
        return engine::Image::loadPng(file);
    }
    std::vector<std::string> errors() { return e2e::loggedErrors(m_app); }

private:
    std::vector<std::string> command(std::vector<std::string> options) {
        options.insert(options.begin(), ORV_APP);
        options.insert(options.end(),
                       {"--headless", "--automation", "--data-dir", m_data.path().string()});
        return options;
    }

    e2e::DataDir m_data;
    e2e::AppProcess m_app;
};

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

// The settings panel: closed at first, it slides down from the top when its button is tapped
// and goes back up when closed.
TEST(FlowEndToEnd, TheMenusSettingsPanelSlidesInAndOut) {
    App app({"--scene", "MainMenu", "--seed", "4"});
    app.frames(2);
    const auto panel = [&] {
        return app.ask("find Canvas/ParentsPanel");
    };
    EXPECT_FALSE(panel()["activeInHierarchy"].get<bool>());
    // The button's place: 80 units in from the upper right corner of a 1280 × 720 screen.
    app.ask("touch 0 down 1200 640");
    app.frames(1);
    app.ask("touch 0 up 1200 640");
    app.frames(2);
    ASSERT_TRUE(panel()["activeInHierarchy"].get<bool>());
    EXPECT_GT(panel()["position"][1].get<double>(), 720) << "entering from above the screen";
    app.frames(40);
    EXPECT_NEAR(panel()["position"][1].get<double>(), 360, 1) << "resting in the middle";
    app.ask("call Canvas/ParentsPanel ModalAnimation hide");
    app.frames(40);
    EXPECT_FALSE(panel()["activeInHierarchy"].get<bool>());
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

} // namespace
