// The menu's panel of the maker's other apps in the real app, against the local services
// server and its faults: it shows, rotates and opens the store page; a slow remote
// configuration only delays it; a failed fetch, no network, a stalled or broken icon leave it
// hidden or without that icon, and the frames go on all the while.
#include "AppProcess.h"
#include "DataDir.h"
#include "LocalServicesServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

using e2e::DataDir;
using Json = nlohmann::json;
using testing::HasSubstr;
using tools::ServerFault;

namespace {

constexpr const char* kPanel = "Canvas/MoreApps";
constexpr const char* kButton = "Canvas/MoreApps/ButtonMoreApps";
const std::string kCapsulesIcon = "/assets/api/com.pellora.capsules.png";

class CrossPromotionEndToEnd : public testing::Test {
protected:
    CrossPromotionEndToEnd() { EXPECT_TRUE(m_server.start()) << "no free loopback port"; }

    // The app in the menu, pointed at the server; `patch` is laid over the server's own
    // configuration. Web requests give up within 2 s, so a stalled answer ends in the test.
    e2e::AppProcess& start(Json patch = Json::object()) {
        Json services = Json::parse(m_server.servicesOverride());
        services["web"] = {{"totalTimeoutSeconds", 2.0}};
        services.merge_patch(patch);
        const std::filesystem::path file = m_data.path() / "local-services.json";
        std::ofstream(file) << services.dump();
        m_app = std::make_unique<e2e::AppProcess>(std::vector<std::string>{
            ORV_APP, "--headless", "--automation", "--scene", "MainMenu", "--data-dir",
            m_data.path().string(), "--services", file.string()});
        EXPECT_TRUE(m_app->started());
        return *m_app;
    }
    Json ask(const std::string& line) {
        const Json answer = Json::parse(m_app->ask(line), nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer;
    }
    Json panel() { return ask(std::string("get ") + kPanel + " PelloraAds")["live"]; }
    bool shown() { return ask(std::string("find ") + kButton)["active"] == true; }

    // Runs frames, with real time for the workers, until `done` or 20 s have passed.
    template <class Done> bool framesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            ask("frames 6");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool loaded() {
        return framesUntil([this] { return panel().value("iconCount", 0) > 0 && shown(); });
    }
    // Runs frames until the log says `text`, keeping every line read on the way.
    bool framesUntilLogged(const std::string& text) {
        return framesUntil([&] {
            const Json log = ask("log");
            for (const Json& line : log["lines"]) {
                m_log.push_back(line["text"].get<std::string>());
            }
            return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& line) {
                return line.find(text) != std::string::npos;
            });
        });
    }
    std::vector<std::string> offered() {
        std::vector<std::string> ids;
        const Json live = panel();
        for (const Json& id : live["stringAppPackages"]) {
            if (!id.get<std::string>().empty()) {
                ids.push_back(id.get<std::string>());
            }
        }
        return ids;
    }

    tools::LocalServicesServer m_server{{.art = ORV_APP_RESOURCES "/Game/art"}};
    const DataDir m_data;
    std::unique_ptr<e2e::AppProcess> m_app;
    std::vector<std::string> m_log;
};

const std::vector<std::string> kServedList = {
    "com.pellora.zoo",      "com.pellora.trains", "com.pellora.farm",
    "com.pellora.dinos",    "com.pellora.ocean",  "com.pellora.space",
    "com.pellora.capsules", "com.pellora.bakery", "com.pellora.garden"};

TEST_F(CrossPromotionEndToEnd, ShowsRotatesAndATapOpensTheStorePage) {
    start();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(offered(), kServedList);
    EXPECT_EQ(m_server.requestsTo(kCapsulesIcon), 1);
    EXPECT_TRUE(std::filesystem::exists(m_data.path() / "com.pellora.capsules.png"));

    const std::string icon = std::string("get ") + kButton + "/AppIcon Image sprite";
    EXPECT_EQ(ask(icon)["value"], "Game/art/app-icon-zoo");
    // The rotation begins in the frame after the panel shows; its first change is 8 s on.
    ask("frames 2");
    ask("frames 480");
    EXPECT_EQ(panel()["appIndex"], 1);
    EXPECT_EQ(ask(icon)["value"], "Game/art/app-icon-trains");

    // The ads' banner runs across the top in the minigame; the menu takes it away, the one
    // shown at the start included, so nothing covers the panel.
    const Json book = ask("ads");
    EXPECT_TRUE(std::none_of(book["ads"].begin(), book["ads"].end(), [](const Json& ad) {
        return ad["kind"] == "banner";
    })) << book;
    // A tap on the panel, where it stands on the 1280 x 720 screen (pixels from the lower left).
    const Json place = ask(std::string("find ") + kButton)["position"];
    const std::string at = std::to_string(int(place[0].get<double>())) + " " +
                           std::to_string(int(place[1].get<double>()));
    EXPECT_GT(place[0].get<double>(), 1280 / 2);
    EXPECT_GT(place[1].get<double>(), 720 / 2) << "the panel sits in the top-right corner";
    ask("touch 0 down " + at);
    ask("frames 1");
    ask("touch 0 up " + at);
    ask("frames 2");
    // The store is for grown-ups: the tap asks the parental gate first, answered here after
    // longer than the panel's 8 s: the page that opens is still the one of the app tapped.
    ask("frames 600");
    EXPECT_EQ(ask("urls")["urls"], Json::array()) << "nothing opens before the answer";
    EXPECT_EQ(ask(icon)["value"], "Game/art/app-icon-trains") << "held while the gate asks";
    const Json question = ask("get Canvas/ParentalGate ParentalControl passBlockPanel")["value"];
    for (int i = 0; i < 3; ++i) {
        ask("call Canvas/ParentalGate ParentalControl pressKeyUnlockPanel " +
            std::to_string(question[i].get<int>()));
    }
    const Json urls = ask("urls")["urls"];
    ASSERT_EQ(urls.size(), 1u) << urls;
    EXPECT_EQ(urls[0]["url"], "https://play.google.com/store/apps/details?id=com.pellora.trains"
                              "&referrer=utm_source%3Dorvendale%26utm_campaign%3Dmoreapps");
    EXPECT_EQ(urls[0]["outcome"], "recorded");
    const Json events = ask("analytics")["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Json({{"kind", "custom"},
                                   {"name", "pelloraAds"},
                                   {"parameters", {{"moreApps", "trains"}}}}));
    EXPECT_EQ(m_app->finish(), 0);
}

TEST_F(CrossPromotionEndToEnd, TheNextLaunchTakesTheDownloadedIconFromItsFile) {
    start();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(m_app->finish(), 0);
    start();
    ASSERT_TRUE(loaded());
    EXPECT_EQ(offered(), kServedList);
    EXPECT_EQ(m_server.requestsTo(kCapsulesIcon), 1);
    EXPECT_EQ(m_app->finish(), 0);
}

TEST_F(CrossPromotionEndToEnd, ASlowRemoteConfigurationOnlyDelaysThePanel) {
    m_server.setFault(ServerFault::Delay, std::chrono::milliseconds(1500), "/remote-config.json");
    start();
    const Json early = ask("frames 30");
    EXPECT_EQ(early["frame"], 30);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(loaded());
    EXPECT_EQ(offered(), kServedList);
}

TEST_F(CrossPromotionEndToEnd, AFailedFetchLeavesThePanelHidden) {
    m_server.setFault(ServerFault::ServerError, {}, "/remote-config.json");
    start();
    ASSERT_TRUE(framesUntilLogged("the remote configuration could not be fetched"));
    ask("frames 60");
    EXPECT_FALSE(shown());
    EXPECT_EQ(panel()["iconCount"], 0);
    EXPECT_EQ(m_server.requestsTo(kCapsulesIcon), 0) << "nothing is loaded without the list";
}

TEST_F(CrossPromotionEndToEnd, WithoutNetworkThePanelStaysHidden) {
    // The probe's page is on a port nobody serves; everything else answers.
    start({{"probe", {{"address", "http://127.0.0.1:1/probe"}}}});
    ASSERT_TRUE(framesUntilLogged("no network; the panel stays hidden"));
    ask("frames 60");
    EXPECT_FALSE(shown());
    EXPECT_EQ(m_server.requestsTo(kCapsulesIcon), 0);
}

TEST_F(CrossPromotionEndToEnd, AStalledIconHoldsUpOnlyThatIcon) {
    m_server.setFault(ServerFault::Stall, {}, "/assets/api/");
    start();
    // Frames run while the icon is awaited; the request gives up after its 2 s.
    const Json first = ask("frames 60");
    EXPECT_EQ(first["frame"], 60);
    ASSERT_TRUE(loaded());
    std::vector<std::string> withoutCapsules = kServedList;
    std::erase(withoutCapsules, "com.pellora.capsules");
    EXPECT_EQ(offered(), withoutCapsules);
    EXPECT_FALSE(std::filesystem::exists(m_data.path() / "com.pellora.capsules.png"));
    EXPECT_EQ(m_app->finish(), 0);
}

TEST_F(CrossPromotionEndToEnd, ABrokenPictureIsNoIconAndNoFile) {
    m_server.setFault(ServerFault::NotAPicture, {}, "/assets/api/");
    start();
    ASSERT_TRUE(loaded());
    std::vector<std::string> withoutCapsules = kServedList;
    std::erase(withoutCapsules, "com.pellora.capsules");
    EXPECT_EQ(offered(), withoutCapsules);
    EXPECT_EQ(m_server.requestsTo(kCapsulesIcon), 1);
    EXPECT_FALSE(std::filesystem::exists(m_data.path() / "com.pellora.capsules.png"));
    EXPECT_EQ(m_app->finish(), 0);
}

} // namespace
