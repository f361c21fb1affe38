// The driver's device and ads commands over the recording backends: what the app asked the
// URL opener and the vibrator for, and the ads' book with the answers a test gives.
#include "engine/automation/AutomationDriver.h"
#include "engine/base/QuitRequest.h"
#include "engine/host/ChooseBackends.h"
#include "engine/platform/AdsSdk.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using Json = nlohmann::ordered_json;
using testing::HasSubstr;

namespace {

// Commands go in as text lines and come back as JSON, so the tests compare whole answers instead
// of reaching into the backends. The ordered JSON type keeps keys in the order they were inserted,
// which is what allows a dump to be matched against a literal string.
class PlatformCommandsTest : public testing_support::EngineTest {
protected:
    Json ask(std::string_view line) { return m_driver.execute(line); }
    // Hands the answer back after checking that ok is false, so the caller can go on to inspect
    // the error text. A failed check prints the command line.
    Json refused(std::string_view line) {
        Json answer = ask(line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << line;
        return answer;
    }

    // The banner's unit name set here is the one its entry in the ads' book has to report back.
    platform::Backends m_platform = platform::chooseBackends(
        {.set = platform::BackendOptions::Set::Null,
         .services = {.ads = {.bannerUnit = "banner-unit", .interstitialUnit = "inter-unit"}}});
    // The first callback is how the driver advances the app: one frame a call, with true as the
    // result. The second is left empty.
    AutomationDriver m_driver{{[this] {
                                   frames(1);
                                   return true;
                               },
                               {}}};
};

TEST_F(PlatformCommandsTest, UrlsAndVibrationsAreReadOnce) {
    service<platform::UrlOpener>().open("https://store.example/zoo");
    service<platform::UrlOpener>().open("file:///etc/passwd");
    service<platform::Vibrator>().vibrate(std::chrono::milliseconds(250));
    service<platform::Vibrator>().cancel();
    EXPECT_EQ(ask("urls").dump(), R"({"ok":true,"urls":[)"
                                  R"({"url":"https://store.example/zoo","outcome":"recorded"},)"
                                  R"({"url":"file:///etc/passwd","outcome":"refused"}]})");
    // Answering hands over the list and empties it, so the same question asked again finds
    // nothing.
    EXPECT_EQ(ask("urls")["urls"].size(), 0u);
    // A single 250 ms vibration is listed as the pattern [0,250] with repeat -1, and a cancel is
    // an entry of its own. Both are recorded although there is no vibrator to play them.
    EXPECT_EQ(ask("vibrations").dump(),
              R"({"ok":true,"hasVibrator":false,"vibrations":[)"
              R"({"pattern":[0,250],"repeat":-1,"played":false},{"cancel":true,"played":false}]})");
    EXPECT_EQ(ask("vibrations")["vibrations"].size(), 0u);
}

TEST_F(PlatformCommandsTest, AdsAreRequestedAnsweredShownAndClosed) {
    Json book = ask("ads request banner bottom-left");
    ASSERT_EQ(book["ads"].size(), 1u);
    const Json banner = book["ads"][0];
    EXPECT_EQ(banner["kind"], "banner");
    EXPECT_EQ(banner["unit"], "banner-unit");
    EXPECT_EQ(banner["phase"], "loading");
    EXPECT_EQ(banner["position"], "bottom-left");
    // 1280 pixels at 2 a unit: 640 units wide, 15 % of 360 tall.
    EXPECT_EQ(banner["size"], Json::array({640, 54}));
    // The size in units times 2: 640 becomes 1280 and 54 becomes 108. A bottom-left banner has y
    // 0, so y counts up from the bottom edge.
    EXPECT_EQ(banner["pixels"], Json::array({0, 0, 1280, 108}));
    EXPECT_EQ(banner["request"]["childDirected"], true);

    EXPECT_EQ(ask("ads fill banner")["ads"][0]["phase"], "loaded");
    // The first fill moved the banner from loading to loaded, so no load is left to answer.
    EXPECT_THAT(refused("ads fill banner")["error"].get<std::string>(),
                HasSubstr("no banner load is waiting"));
    EXPECT_EQ(ask("ads hide")["ads"][0]["visible"], false);

    ask("ads request interstitial");
    // A failed ad keeps its place in the book. The next request is therefore entry 2, and the
    // rewarded ad after it entry 3.
    EXPECT_EQ(ask("ads fail interstitial \"Network error\"")["ads"][1]["failure"], "Network error");
    refused("ads show banana");
    ask("ads request interstitial");
    ask("ads fill interstitial");
    EXPECT_EQ(ask("ads show interstitial")["ads"][2]["phase"], "showing");
    EXPECT_EQ(ask("ads close interstitial")["ads"][2]["phase"], "closed");
    refused("ads close interstitial");

    ask("ads request rewarded");
    ask("ads fill rewarded");
    ask("ads show rewarded");
    // The reward is granted while the ad is still up; closing it is a separate step, and a second
    // finish is refused.
    EXPECT_EQ(ask("ads finish")["ads"][3]["rewardsGranted"], 1);
    refused("ads finish");
    EXPECT_EQ(ask("ads close rewarded")["ads"][3]["phase"], "closed");

    EXPECT_EQ(ask("ads suite")["testSuite"], true);
    EXPECT_EQ(ask("ads close suite")["testSuite"], false);
    refused("ads close suite");
    refused("ads fill");
}

TEST_F(PlatformCommandsTest, AQuitAskedByTheAppEndsTheDrivenRun) {
    ask("frames 1");
    EXPECT_FALSE(m_driver.quitRequested());
    // The request comes from the app's side and not through a command, so another frame is run
    // before the driver's flag is read.
    Engine::quitRequest().request();
    ask("frames 1");
    EXPECT_TRUE(m_driver.quitRequested());
}

} // namespace
