// SIGTERM and SIGINT end a run within a frame, however the run is driven, and the app leaves as
// after a quit: its stored preferences are closed whole and read back by the next run.
#include "AppProcess.h"
#include "DataDir.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

using Json = nlohmann::json;
using testing::HasSubstr;

namespace {

struct SignalCase {
    const char* name;
    int signal;
};

class SignalEndToEnd : public testing::TestWithParam<SignalCase> {};

std::vector<std::string> drivenApp(const e2e::DataDir& data) {
    return {ORV_APP, "--headless", "--automation", "--data-dir", data.path().string()};
}

// Waits, boundedly, for the picture that a frame leaves: the app has reached that frame.
bool appeared(const std::filesystem::path& shot) {
    for (int tries = 0; tries < 600 && !std::filesystem::exists(shot); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::filesystem::exists(shot);
}

TEST_P(SignalEndToEnd, EndsALongFramesCommandAndKeepsThePreferences) {
    const e2e::DataDir data;
    {
        const std::filesystem::path shot = data.path() / "frame-5.png";
        std::vector<std::string> command = drivenApp(data);
        command.insert(command.end(), {"--screenshot", "5:" + shot.string()});
        e2e::AppProcess app(command);
        ASSERT_TRUE(app.started());
        ASSERT_EQ(Json::parse(app.ask("pref set best int 9"))["ok"], true);
        app.send("frames 100000000");
        ASSERT_TRUE(appeared(shot));
        app.signal(GetParam().signal);
        const Json answer = Json::parse(app.answer());
        EXPECT_EQ(answer["ok"], false);
        EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr("the run was ended"));
        EXPECT_EQ(app.finish(), 128 + GetParam().signal);
    }
    e2e::AppProcess again(drivenApp(data));
    EXPECT_EQ(Json::parse(again.ask("pref get best int"))["value"], 9);
    EXPECT_EQ(again.finish(), 0);
}

TEST_P(SignalEndToEnd, EndsADrivenRunWaitingForItsNextCommand) {
    const e2e::DataDir data;
    e2e::AppProcess app(drivenApp(data));
    ASSERT_TRUE(app.started());
    ASSERT_EQ(Json::parse(app.ask("frames 1"))["ok"], true);
    app.signal(GetParam().signal);
    EXPECT_EQ(app.answer(), "") << "the app closes its output without another answer";
    EXPECT_EQ(app.finish(), 128 + GetParam().signal);
}

TEST_P(SignalEndToEnd, EndsAHeadlessRunOfManyFrames) {
    const e2e::DataDir data;
    const std::filesystem::path shot = data.path() / "first-frame.png";
    e2e::AppProcess app({ORV_APP, "--headless", "--frames", "100000000", "--data-dir",
                         data.path().string(), "--screenshot", "1:" + shot.string()});
    ASSERT_TRUE(app.started());
    // The first frame's picture says the app is running and hears the signals.
    ASSERT_TRUE(appeared(shot));
    app.signal(GetParam().signal);
    EXPECT_EQ(app.finish(), 128 + GetParam().signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEndToEnd,
                         testing::Values(SignalCase{"Term", SIGTERM}, SignalCase{"Int", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
