// The maker's house ads over the capsule machine, played through the automation driver as the
// game's ad wrapper will play them: a banner at the top right, an interstitial, a rewarded
// video, each answered by the test, drawn on the screenshot and closed; a tap on the banner
// opens its app's store page (recorded, as the run is headless).
#include "AppProcess.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

// Shots a developer can look at: build/test/tests/e2e/ads-*.png.
const std::filesystem::path kShots = std::filesystem::current_path();

class AdsOverTheMachine : public testing::Test {
protected:
    Json ask(const std::string& line) {
        const Json answer = Json::parse(m_app.ask(line), nullptr, false);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
        return answer;
    }
    Json ad(const Json& book, const std::string& kind) {
        for (const Json& a : book["ads"]) {
            if (a["kind"] == kind) {
                return a;
            }
        }
        ADD_FAILURE() << "no " << kind << " in " << book;
        return {};
    }
    engine::Image shot(const std::string& name) {
        const std::filesystem::path file = kShots / ("ads-" + name + ".png");
        ask("screenshot " + file.string());
        std::optional<engine::Image> image = engine::Image::loadPng(file);
        EXPECT_TRUE(image.has_value()) << file;
        return image ? std::move(*image) : engine::Image(1, 1, {engine::Rgba8{}});
    }
    // A point of the screen from the lower left, as the driver gives them.
    static engine::Rgba8 at(const engine::Image& image, double x, double y) {
        return image.pixel(int(x), image.height() - 1 - int(y));
    }
    Json place(const std::string& path) { return ask("find \"" + path + "\"")["position"]; }

    e2e::DataDir m_data;
    e2e::AppProcess m_app{{ORV_APP, "--headless", "--automation", "--scene", "MgRirovidoLandscape",
                           "--seed", "4", "--data-dir", m_data.path().string()}};
};

MATCHER_P3(IsNear, r, g, b, "") {
    return std::abs(arg.r - r) <= 16 && std::abs(arg.g - g) <= 16 && std::abs(arg.b - b) <= 16;
}

TEST_F(AdsOverTheMachine, BannerInterstitialAndRewardedVideoAreDrawnAnsweredAndClosed) {
    ask("frames 30");
    // The game's own banner and interstitial, made at start, make way for this test's.
    ask("call \"[Admob]\" Admob ActiveNoAds");
    ask("ads hold on");
    // The banner, at the top right at the anchored adaptive size for the screen's width.
    Json banner = ad(ask("ads request banner top-right"), "banner");
    EXPECT_EQ(banner["phase"], "loading");
    EXPECT_EQ(banner["unit"], "ca-app-pub-7351209864521730/2958160374");
    EXPECT_EQ(banner["size"], Json::array({640, 54}));
    ask("frames 5");
    EXPECT_FALSE(ask("find \"[HouseAds]/banner\"")["found"].get<bool>()) << "not before it loads";
    banner = ad(ask("ads fill banner"), "banner");
    EXPECT_EQ(banner["phase"], "loaded");
    ask("frames 2");
    const Json pixels = banner["pixels"];
    EXPECT_EQ(pixels, Json::array({0, 612, 1280, 108}));
    const engine::Image withBanner = shot("banner");
    // The yellow "Ad" mark in the banner's upper-left corner.
    EXPECT_THAT(at(withBanner, 8, 720 - 8), IsNear(255, 212, 59));

    // A tap on the banner leaves for its app's store page.
    ask("touch 0 down 640 660");
    ask("frames 1");
    ask("touch 0 up 640 660");
    ask("frames 1");
    const Json opened = ask("urls")["urls"];
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0]["url"].get<std::string>(),
                testing::StartsWith("https://play.google.com/store/apps/details?id=com.pellora."));
    EXPECT_EQ(opened[0]["outcome"], "recorded");

    // An interstitial: a failed load, then one that fills, shown full screen and closed.
    EXPECT_EQ(ad(ask("ads request interstitial"), "interstitial")["phase"], "loading");
    EXPECT_EQ(ad(ask("ads fail interstitial"), "interstitial")["failure"], "No fill");
    ask("ads request interstitial");
    ask("ads fill interstitial");
    ask("ads show interstitial");
    ask("frames 2");
    const engine::Image withInterstitial = shot("interstitial");
    const engine::Rgba8 shade = at(withInterstitial, 20, 20);
    EXPECT_LT(shade.r + shade.g + shade.b, 3 * 80) << "the machine is darkened behind the ad";
    const Json close = place("[HouseAds]/interstitial/frame/poster/close-button");
    EXPECT_THAT(at(withInterstitial, close[0].get<double>() + 44, close[1].get<double>() - 22),
                IsNear(142, 68, 173))
        << "the close button's ring";
    ask("touch 0 down " + std::to_string(close[0].get<double>() + 44) + " " +
        std::to_string(close[1].get<double>() - 44));
    ask("frames 1");
    ask("touch 0 up " + std::to_string(close[0].get<double>() + 44) + " " +
        std::to_string(close[1].get<double>() - 44));
    const Json closedBook = ask("frames 1");
    EXPECT_EQ(ask("ads")["ads"][2]["phase"], "closed") << closedBook;

    // The rewarded video: its countdown, then its reward and its close button.
    ask("ads request rewarded");
    ask("ads fill rewarded");
    ask("ads show rewarded");
    ask("frames 2");
    shot("rewarded-video");
    EXPECT_EQ(ask("get \"[HouseAds]/rewarded-video/frame/poster/caption/caption-text\" Text text")
                  ["value"],
              "Your reward in 5");
    ask("seconds 5.1");
    EXPECT_EQ(ask("get \"[HouseAds]/rewarded-video/frame/poster/caption/caption-text\" Text text")
                  ["value"],
              "You earned 10 coins!");
    shot("rewarded-video-done");
    EXPECT_EQ(ad(ask("ads"), "rewarded")["rewardsGranted"], 1);
    EXPECT_EQ(ad(ask("ads close rewarded"), "rewarded")["phase"], "closed");
    ask("frames 1");
    EXPECT_FALSE(ask("find \"[HouseAds]/rewarded-video\"")["found"].get<bool>());

    // The mediation test suite lists what was made.
    EXPECT_TRUE(ask("ads suite")["testSuite"].get<bool>());
    ask("frames 2");
    shot("test-suite");
    EXPECT_THAT(
        ask("get \"[HouseAds]/test-suite/panel/ad-units\" Text text")["value"].get<std::string>(),
        testing::HasSubstr(
            "banner  'ca-app-pub-7351209864521730/2958160374'  loaded  top-right  640x54"));
    ask("ads close suite");
    EXPECT_EQ(m_app.ask("quit"), R"({"ok":true})");
    EXPECT_EQ(m_app.finish(), 0);
}

TEST_F(AdsOverTheMachine, WithoutHoldingTheNetworkAnswersAfterItsLatency) {
    ask("ads request interstitial");
    // 0.6 s of latency, on the SDK's own clock: the frames of a driven run take less.
    Json inter;
    for (int tries = 0; tries < 200; ++tries) {
        ask("frames 6");
        inter = ad(ask("ads"), "interstitial");
        if (inter["phase"] != "loading") {
            break;
        }
    }
    EXPECT_EQ(inter["phase"], "loaded");
}

} // namespace
