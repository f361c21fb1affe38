// The real app and its network services end to end: its analytics survive a kill right after
// the frame that logged them, reach the local collector, and read back through the driver.
#include "AppProcess.h"
#include "DataDir.h"
#include "LocalServicesServer.h"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

using e2e::DataDir;
using Json = nlohmann::json;

namespace {

// The real app on a data folder of its own, driven over pipes.
class NetworkEndToEnd : public testing::Test {
protected:
    e2e::AppProcess& start(const std::vector<std::string>& options = {}) {
        std::vector<std::string> command{ORV_APP, "--headless", "--automation", "--data-dir",
                                         m_data.path().string()};
        command.insert(command.end(), options.begin(), options.end());
        m_app = std::make_unique<e2e::AppProcess>(command);
        EXPECT_TRUE(m_app->started());
        return *m_app;
    }
    Json ask(const std::string& line) {
        const Json answer = Json::parse(m_app->ask(line), nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer;
    }

    const DataDir m_data;
    std::unique_ptr<e2e::AppProcess> m_app;
};

std::size_t linesIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);) {
        lines += Json::accept(line) ? 1 : 0;
    }
    return lines;
}

TEST_F(NetworkEndToEnd, TenThousandEventsOfOneFrameSurviveAKillRightAfterIt) {
    e2e::AppProcess& app = start();
    ask("analytics log burst 10000");
    ask("frames 1");
    app.kill();
    EXPECT_EQ(linesIn(m_data.path() / "analytics.jsonl"), 10000u);
}

TEST_F(NetworkEndToEnd, TheDriverReadsBackWhatWasLogged) {
    e2e::AppProcess& app = start();
    ask("analytics log first");
    ask("analytics log second 2");
    ask("frames 1");
    const Json answer = ask("analytics 1");
    ASSERT_EQ(answer["events"].size(), 2u);
    EXPECT_EQ(answer["events"][0],
              Json({{"kind", "event"}, {"name", "second"}, {"parameters", {{"index", 0}}}}));
    EXPECT_EQ(ask("analytics 5")["events"], Json::array());
    EXPECT_EQ(app.finish(), 0);
}

TEST_F(NetworkEndToEnd, TheAppPostsEveryEventToTheLocalCollector) {
    tools::LocalServicesServer server({});
    ASSERT_TRUE(server.start());
    server.failNext(2);
    const std::filesystem::path services = m_data.path() / "local-services.json";
    std::ofstream(services) << server.servicesOverride();
    e2e::AppProcess& app = start({"--services", services.string()});
    ask("analytics log tap 25");
    // Frames until the collector has them all, for at most 20 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.received().size() < 25 && std::chrono::steady_clock::now() < deadline) {
        ask("frames 6");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(server.received().size(), 25u);
    EXPECT_EQ(app.finish(), 0);
}

} // namespace
