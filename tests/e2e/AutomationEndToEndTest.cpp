// The app driven through --automation over pipes, as a test harness drives it: the real app on
// its built-in scenes, and the app's main with the fixture game on the fixture scene, where
// operations are called and the fields they change read back.
#include "AppProcess.h"
#include "DataDir.h"

#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using e2e::DataDir;
using Json = nlohmann::json;
using testing::HasSubstr;

namespace {

struct Session {
    std::vector<Json> answers;
    int exitCode = -1;
};

// Asks each command in turn, then ends the app's input; a line that is not JSON fails.
Session play(const std::vector<std::string>& options, const std::vector<std::string>& commands) {
    const DataDir data;
    std::vector<std::string> command = options;
    command.insert(command.end(), {"--headless", "--automation", "--data-dir", data.path()});
    e2e::AppProcess app(command);
    Session run;
    if (!app.started()) {
        ADD_FAILURE() << "could not start " << command.front();
        return run;
    }
    for (const std::string& line : commands) {
        const std::string answer = app.ask(line);
        run.answers.push_back(Json::parse(answer, nullptr, false));
        EXPECT_FALSE(run.answers.back().is_discarded()) << line << " answered: " << answer;
    }
    run.exitCode = app.finish();
    return run;
}

Session playFixture(const std::string& seed, const std::vector<std::string>& commands) {
    return play({ORV_FIXTURE_APP, "--resources", ORV_FIXTURE_RESOURCES, "--seed", seed}, commands);
}

const std::vector<std::string> kTallyScript{
    "get Tally Tally count",        // 0
    "call Tally Tally Add 5",       // 1
    "get Tally Tally count",        // 2
    "log",                          // 3
    "call Tally Tally Roll",        // 4
    "get Tally Tally lastRoll",     // 5
    "touch 2 down 40 60",           // 6
    "get Tally Tally touchesBegan", // 7
    "frames 2",                     // 8
    "get Tally Tally touchesBegan", // 9
    "find \"Board/Slot A\"",        // 10
    "explode",                      // 11
    "call Tally Tally Add lots",    // 12
    "pref set best int 9",          // 13
    "pref get best int",            // 14
    "scene",                        // 15
    "quit",                         // 16
};

TEST(AutomationEndToEnd, CallsChangeFieldsAndTheLogSaysSo) {
    const Session run = playFixture("7", kTallyScript);
    ASSERT_EQ(run.answers.size(), kTallyScript.size());
    const std::vector<Json>& a = run.answers;
    EXPECT_EQ(a[0], Json::parse(R"({"ok":true,"value":2})"));
    EXPECT_EQ(a[1], Json::parse(R"({"ok":true})"));
    EXPECT_EQ(a[2]["value"], 7);
    EXPECT_THAT(a[3].dump(), HasSubstr(R"({"level":"info","text":"Tally added 5, now 7"})"));
    EXPECT_GE(a[5]["value"].get<int>(), 0);
    // Input waits for the next frame.
    EXPECT_EQ(a[7]["value"], 0);
    EXPECT_EQ(a[8]["frame"], 2);
    EXPECT_EQ(a[9]["value"], 1);
    EXPECT_EQ(a[10]["localPosition"], Json::parse("[1, 2, 0]"));
    EXPECT_EQ(a[11]["ok"], false);
    EXPECT_THAT(a[12]["error"].get<std::string>(), HasSubstr("does not take that argument"));
    EXPECT_EQ(a[14]["value"], 9);
    EXPECT_EQ(a[15], Json::parse(R"({"ok":true,"name":"Play","index":0})"));
    EXPECT_EQ(run.exitCode, 0);
}

// The first scene is loaded before the driver reads its first command: its lines are read too.
TEST(AutomationEndToEnd, TheFirstLogAnswerBeginsAtTheStartOfTheRun) {
    const Session run = playFixture("7", {"log", "log"});
    ASSERT_EQ(run.answers.size(), 2u);
    EXPECT_THAT(run.answers[0].dump(), HasSubstr("Loaded scene"));
    EXPECT_THAT(run.answers[1].dump(), testing::Not(HasSubstr("Loaded scene")));
}

TEST(AutomationEndToEnd, TheSameSeedAndCommandsGiveTheSameAnswers) {
    const Session first = playFixture("7", kTallyScript);
    const Session second = playFixture("7", kTallyScript);
    ASSERT_EQ(first.answers.size(), kTallyScript.size());
    EXPECT_EQ(first.answers, second.answers);
    // The seed reaches the game's random draws.
    const Session other = playFixture("8", kTallyScript);
    ASSERT_EQ(other.answers.size(), kTallyScript.size());
    EXPECT_NE(other.answers[5], first.answers[5]);
}

TEST(AutomationEndToEnd, TheAppAnswersOnItsBuiltInScenes) {
    const Session run =
        play({ORV_APP, "--seed", "3"}, {"scene", "find \"Main Camera\"", "frames 3", "quit"});
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_EQ(run.answers[0]["name"], "Boot");
    EXPECT_EQ(run.answers[1]["tag"], "MainCamera");
    EXPECT_EQ(run.answers[2]["frame"], 3);
    EXPECT_EQ(run.exitCode, 0);
}

TEST(AutomationEndToEnd, TheEndOfInputEndsTheRunCleanly) {
    const Session run = play({ORV_APP}, {"frames 1"});
    EXPECT_EQ(run.answers.at(0)["ok"], true);
    EXPECT_EQ(run.exitCode, 0);
}

// The sample scene's screen-space button, tapped through the driver: its click list bursts
// the sparkles and switches the button off, and nothing goes wrong on the way.
TEST(AutomationEndToEnd, TheGallerysButtonAnswersATap) {
    const Session run = play({ORV_APP, "--scene", "Gallery"},
                             {"frames 2", "get \"Canvas/Play Button\" Button interactable",
                              "touch 0 down 640 120", "frames 1", "touch 0 up 640 120", "frames 2",
                              "get \"Canvas/Play Button\" Button interactable", "log"});
    ASSERT_EQ(run.answers.size(), 8u);
    EXPECT_EQ(run.answers[1]["value"], true);
    EXPECT_EQ(run.answers[6]["value"], false) << "the click switched it off";
    for (const Json& line : run.answers[7]["lines"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
    }
    EXPECT_EQ(run.exitCode, 0);
}

// A window dragged wider, then too small a request: the machine's camera refits on the next
// frame, and a size no screen has is refused with the reason.
TEST(AutomationEndToEnd, AResizeRefitsTheCameraOnTheNextFrame) {
    const std::string viewport = "get \"Main Camera\" Camera viewport";
    const Session run =
        play({ORV_APP, "--scene", "MgRirovidoLandscape", "--size", "1920x1080"},
             {"frames 2", viewport, "resize 2560 1080", "frames 1", viewport, "resize 0 720"});
    ASSERT_EQ(run.answers.size(), 6u);
    EXPECT_EQ(run.answers[1]["value"], Json::parse("[0, 0, 1, 1]"));
    EXPECT_EQ(run.answers[2]["width"], 2560);
    EXPECT_EQ(run.answers[4]["value"], Json::parse("[0.078125, 0, 0.84375, 1]"));
    EXPECT_EQ(run.answers[5]["ok"], false);
    EXPECT_THAT(run.answers[5]["error"].get<std::string>(), HasSubstr("pixels each way"));
    EXPECT_EQ(run.exitCode, 0);
}

} // namespace
