// The app's music: the menu's tune gives way to the machine's own on the way to the minigame,
// and the settings' music button silences both, at once and at the next start.
#include "AppProcess.h"
#include "DataDir.h"
#include "LoggedErrors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

constexpr const char* kMenuTune = "Game/music/sunny-meadow";
constexpr const char* kMachineTune = "Game/music/machine";
constexpr const char* kMachineMusic = "\"Sounds/Machine Music\"";

class App {
public:
    App(const e2e::DataDir& data, const char* scene)
        : m_app({ORV_APP, "--headless", "--automation", "--scene", scene, "--data-dir",
                 data.path().string()}) {}

    Json ask(const std::string& line) { return Json::parse(m_app.ask(line), nullptr, false); }
    // The clips started since the last look, by resource.
    std::vector<std::string> started() { return column(look()["sounds"], "resource"); }
    // The clips started and the sounds ended since the last look.
    Json look() { return ask("sounds"); }
    // A source's mute field; null when there is no such source.
    Json mute(const std::string& source) {
        return ask("get " + source + " AudioSource mute")["value"];
    }
    // The menu's music, as the MusicManager in the first scene holds it.
    Json musicPlays() { return ask("get MusicManager MusicManager isPlaying")["value"]; }
    // Frames until the scene is `scene` with the loading screen gone; false after `limit`.
    bool reach(const std::string& scene, int limit) {
        for (int ran = 0; ran < limit; ran += 10) {
            if (ask("scene").value("name", "") == scene &&
                !ask("get GameLoadingScreen GameLoadingScreen onTransition").value("value", true)) {
                return true;
            }
            ask("frames 10");
        }
        return false;
    }
    std::vector<std::string> errors() { return e2e::loggedErrors(m_app); }
    int quit() {
        ask("quit");
        return m_app.finish();
    }

    static std::vector<std::string> column(const Json& rows, const char* key) {
        std::vector<std::string> values;
        for (const Json& row : rows) {
            values.push_back(row.value(key, ""));
        }
        return values;
    }

private:
    e2e::AppProcess m_app;
};

TEST(MusicEndToEnd, TheMenusTuneGivesWayToTheMachinesOwn) {
    const e2e::DataDir data;
    App app(data, "MainMenu");
    app.ask("frames 30");
    EXPECT_THAT(app.started(), testing::Contains(kMenuTune));
    app.ask("call GameLoadingScreen GameLoadingScreen doTransitionToMg MgRirovidoLandscape");
    ASSERT_TRUE(app.reach("MgRirovidoLandscape", 600));
    app.ask("frames 90");
    const Json heard = app.look();
    EXPECT_THAT(App::column(heard["stopped"], "source"), testing::Contains("MusicManager"))
        << "the menu's tune fades out: " << heard;
    EXPECT_EQ(app.musicPlays(), false);
    EXPECT_THAT(App::column(heard["sounds"], "resource"), testing::Contains(kMachineTune));
    EXPECT_EQ(app.mute(kMachineMusic), false);
    EXPECT_THAT(app.errors(), testing::IsEmpty());
    EXPECT_EQ(app.quit(), 0);
}

TEST(MusicEndToEnd, TheButtonSilencesTheMenuAndTheMachineAndIsKept) {
    const e2e::DataDir data;
    {
        App menu(data, "MainMenu");
        menu.ask("frames 30");
        menu.ask("call Canvas/ParentsPanel/Buttons/MusicButton MusicButton toggle");
        menu.ask("frames 5");
        EXPECT_EQ(menu.musicPlays(), false);
        EXPECT_EQ(menu.quit(), 0);
    }
    App machine(data, "MgRirovidoLandscape");
    machine.ask("frames 30");
    EXPECT_EQ(machine.musicPlays(), false);
    EXPECT_EQ(machine.mute(kMachineMusic), true) << "the machine's own music obeys the button too";
    EXPECT_THAT(machine.errors(), testing::IsEmpty());
    EXPECT_EQ(machine.quit(), 0);
}

} // namespace
