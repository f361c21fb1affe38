// The desktop's house-ad network in a running engine: loads answered on the SDK's own thread,
// what is shown drawn over the screen, taps on the ads and their close buttons.
#include "engine/houseads/HouseAdNetwork.h"

#include "engine/platform/null/RecordingUrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>

using namespace engine;
using namespace engine::platform;
using engine::houseads::HouseAdNetwork;

namespace {

// A fill rate of 1 or 0 leaves nothing to chance: every load succeeds or none does. With no
// latency the tests wait only for the other thread, and with a single creative the ad shown is
// known to be the zoo's, whose package the store address must carry.
AdsSettings houseSettings(double fillRate) {
    return {.bannerUnit = "banner-unit",
            .loadLatencySeconds = 0,
            .fillRate = fillRate,
            .rewardedVideoSeconds = 0.5,
            .reward = {"coins", 10},
            .creatives = {{"com.pellora.zoo", "Pellora Zoo", "Game/art/ad-banner-zoo",
                           "Game/art/ad-poster-zoo"}}};
}

class HouseAdNetworkTest : public ui_testing::UiFixture {
protected:
    // Stands in as the platform's opener while the fixture lives, so a tap on an ad leaves its
    // address in a list for the test to take.
    Installed<UrlOpener> m_opener{std::make_unique<RecordingUrlOpener>()};

    // Waits, boundedly, for the SDK's thread to answer.
    static bool eventually(const std::function<bool()>& done) {
        // The sleeps add up to at least 2 seconds (400 times 5 ms) before giving up. The condition
        // is asked once more after the loop, so an answer that arrives during the last sleep still
        // counts.
        for (int tries = 0; tries < 400 && !done(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    GameObject* drawn(const char* name) { return GameObject::find(name); }
    // Corner 0 is the lower left and corner 2 the upper right, so half their sum is the middle, in
    // the screen pixels that tap takes.
    static Vec2 centre(const GameObject& object) {
        const auto corners = object.getComponent<ui::RectTransform>()->worldCorners();
        return Vec2(corners[0] + corners[2]) * 0.5f;
    }
};

TEST_F(HouseAdNetworkTest, LoadsAreAnsweredOnTheSdksThreadByTheFillRate) {
    for (const double fillRate : {1.0, 0.0}) {
        HouseAdNetwork network(houseSettings(fillRate), "https://store.example", 7);
        std::atomic<bool> answered = false;
        std::thread::id answeredOn;
        // The thread id is a plain variable, so it is written before the atomic flag is set. The
        // test reads it only after seeing the flag, which makes the write visible; the other order
        // would be a data race.
        const auto note = [&] {
            answeredOn = std::this_thread::get_id();
            answered = true;
        };
        const AdId ad = network.createInterstitial(
            "inter", {.loaded = note, .failedToLoad = [&](const std::string&) {
                          note();
                      }});
        network.load(ad, {});
        ASSERT_TRUE(eventually([&] { return answered.load(); }));
        EXPECT_NE(answeredOn, std::this_thread::get_id());
        EXPECT_EQ(network.isLoaded(ad), fillRate == 1.0);
    }
}

TEST_F(HouseAdNetworkTest, AHeldLoadWaitsForItsAnswer) {
    HouseAdNetwork network(houseSettings(1), "https://store.example", 7);
    network.holdLoads(true);
    const AdId ad = network.createInterstitial("inter", {});
    network.load(ad, {});
    // Time for an answer to arrive wrongly: with no latency set, a load that was not held would
    // normally be answered well within this.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(network.ad(ad)->phase, AdPhase::Loading);
    EXPECT_TRUE(network.answerLoad(AdKind::Interstitial, false, "held and failed"));
    // Read with no waiting in between, so answerLoad has to have changed the ad's state by the
    // time it returns.
    EXPECT_EQ(network.ad(ad)->failure, "held and failed");
}

TEST_F(HouseAdNetworkTest, ABannerIsDrawnAtItsCornerAndATapOpensItsStorePage) {
    HouseAdNetwork network(houseSettings(1), "https://store.example", 7);
    EXPECT_FLOAT_EQ(network.deviceScale(), 2) << "720 pixels are 360 units";
    // Sizes are in units, not pixels: at a scale of 2 the 1280 pixel wide screen is 640 units
    // across.
    const AdSize size = network.anchoredAdaptiveBannerSize(network.screenSize().width);
    EXPECT_EQ(size, (AdSize{640, 54}));
    std::atomic<bool> left = false;
    const AdId banner =
        network.createBanner("banner-unit", size, AdPosition::TopRight, {.leftApplication = [&] {
                                 left = true;
                             }});
    network.load(banner, {});
    ASSERT_TRUE(eventually([&] { return network.isLoaded(banner); }));
    frames(2);
    GameObject* drawnBanner = drawn("banner");
    ASSERT_NE(drawnBanner, nullptr);
    const auto corners = drawnBanner->getComponent<ui::RectTransform>()->worldCorners();
    EXPECT_EQ(Vec2(corners[2]), ui_testing::kScreen) << "its upper-right corner is the screen's";
    // The 640 by 54 units become 1280 by 108 pixels, so the lower-left corner lies that far left
    // of and below the screen's upper-right one.
    EXPECT_EQ(Vec2(corners[0]), ui_testing::kScreen - Vec2(1280, 108));

    tap(centre(*drawnBanner));
    // The address has to be there as soon as the tap is done, whereas the leftApplication event is
    // waited for below, since events may arrive from another thread.
    const auto opened = m_opener->takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, "https://store.example/store/apps/details?id=com.pellora.zoo");
    EXPECT_TRUE(eventually([&] { return left.load(); }));

    network.hide(banner);
    frames(2);
    // A lookup by name misses hidden objects too, so null here means that the banner is no longer
    // on show.
    EXPECT_EQ(drawn("banner"), nullptr);
}

TEST_F(HouseAdNetworkTest, TheInterstitialsCloseButtonClosesIt) {
    HouseAdNetwork network(houseSettings(1), "https://store.example", 7);
    std::atomic<bool> closed = false;
    const AdId ad = network.createInterstitial("inter", {.closed = [&] {
                                                   closed = true;
                                               }});
    network.load(ad, {});
    ASSERT_TRUE(eventually([&] { return network.isLoaded(ad); }));
    network.show(ad);
    frames(2);
    ASSERT_NE(drawn("interstitial"), nullptr);
    GameObject* close = drawn("close-button");
    ASSERT_NE(close, nullptr);
    tap(centre(*close));
    // Closing is seen in three steps: the phase changes with the tap itself, the closed event may
    // come later from another thread, and the drawing goes with the next frame.
    EXPECT_EQ(network.ad(ad)->phase, AdPhase::Closed);
    EXPECT_TRUE(eventually([&] { return closed.load(); }));
    frames(1);
    EXPECT_EQ(drawn("interstitial"), nullptr);
}

// Shown on a landscape screen, then turned: the poster keeps its 16:9 shape, whole and centred
// on each, with its close button beside it on the screen.
TEST_F(HouseAdNetworkTest, TheInterstitialsPosterFitsTheScreenAfterItTurns) {
    HouseAdNetwork network(houseSettings(1), "https://store.example", 7);
    const AdId ad = network.createInterstitial("inter", {});
    network.load(ad, {});
    ASSERT_TRUE(eventually([&] { return network.isLoaded(ad); }));
    network.show(ad);
    // The ad is shown once, before the loop, so the second pass checks that an ad already on the
    // screen is laid out again when the size changes.
    for (const Vec2 screen : {ui_testing::kScreen, Vec2(720, 1280)}) {
        Engine::renderer().setScreenSize(int(screen.x), int(screen.y));
        frames(2);
        ASSERT_NE(drawn("poster"), nullptr);
        const auto poster = drawn("poster")->getComponent<ui::RectTransform>()->worldCorners();
        const auto close = drawn("close-button")->getComponent<ui::RectTransform>()->worldCorners();
        const Vec2 size = Vec2(poster[2] - poster[0]);
        EXPECT_NEAR(size.x / size.y, 16.0f / 9, 1e-3f) << screen.x;
        // Left edge plus right edge equals the screen's width exactly when both margins are equal:
        // edges at 100 and 1180 add up to 1280.
        EXPECT_NEAR(poster[0].x + poster[2].x, screen.x, 1e-2f) << "centred across";
        EXPECT_NEAR(poster[0].y + poster[2].y, screen.y, 1e-2f) << "and up and down";
        // As the poster is centred, a left margin at least as wide as the button means the same
        // room on the right, where the button sits.
        EXPECT_GE(poster[0].x, Vec2(close[2] - close[0]).x) << "room on the left as well";
        EXPECT_LE(close[2].x, screen.x) << "the close button on the screen";
        // Guards against a poster that meets the other checks by being tiny: it must be wider than
        // 768 pixels on the first screen and 432 on the turned one.
        EXPECT_GT(size.x, 0.6f * screen.x) << "as large as it fits";
    }
}

TEST_F(HouseAdNetworkTest, TheRewardedVideoCountsDownGrantsAndThenMayClose) {
    HouseAdNetwork network(houseSettings(1), "https://store.example", 7);
    std::atomic<int> rewards = 0;
    // Amounts are summed, not just noted, so a reward granted twice would add up to 20 instead of
    // 10.
    network.setRewardedVideoEvents({.rewarded = [&](const AdReward& r) {
        rewards += int(r.amount);
    }});
    network.loadRewardedVideo({}, "video-unit");
    // There is one rewarded video for the whole network. It is reached through rewardedVideo(),
    // with no create call and no id kept by the caller.
    ASSERT_TRUE(eventually([&] { return network.isLoaded(network.rewardedVideo()); }));
    network.show(network.rewardedVideo());
    frames(2);
    ASSERT_NE(drawn("rewarded-video"), nullptr);
    // Hidden until the video has played, so looked up by its path.
    Transform* closing = drawn("rewarded-video")->transform().find("frame/poster/close-button");
    ASSERT_NE(closing, nullptr);
    GameObject* close = &closing->gameObject();
    EXPECT_FALSE(close->activeSelf()) << "not before the video has played";
    // The caption rounds up to whole seconds: with just under half a second left it still says 1.
    EXPECT_EQ(drawn("caption-text")->getComponent<ui::Text>()->text, "Your reward in 1");
    // At 60 frames a second 30 frames last 0.5 seconds, the length set in houseSettings, and the
    // two frames already run leave a little to spare.
    frames(30); // half a second of video
    EXPECT_TRUE(eventually([&] { return rewards.load() == 10; }));
    EXPECT_EQ(drawn("caption-text")->getComponent<ui::Text>()->text, "You earned 10 coins!");
    EXPECT_TRUE(close->activeSelf());
    frames(1); // laid out now that it is shown
    tap(centre(*close));
    EXPECT_EQ(network.ad(network.rewardedVideo())->phase, AdPhase::Closed);
}

TEST_F(HouseAdNetworkTest, TheTestSuiteListsTheUnitsAndTheirAds) {
    HouseAdNetwork network(houseSettings(0), "https://store.example", 7);
    // Held so that the banner is still loading when the listing is read; otherwise the zero fill
    // rate would soon turn it into a failed one.
    network.holdLoads(true);
    network.load(network.createBanner("banner-unit", {640, 54}, AdPosition::Bottom, {}), {});
    network.showMediationTestSuite({}, {});
    frames(2);
    GameObject* listing = drawn("ad-units");
    ASSERT_NE(listing, nullptr);
    const std::string& text = listing->getComponent<ui::Text>()->text;
    // The two expectations differ in kind: the first line comes from the unit in the settings, the
    // second from the banner created above, with its phase, position and size.
    EXPECT_THAT(text, testing::HasSubstr("banner unit  'banner-unit'"));
    EXPECT_THAT(text, testing::HasSubstr("banner  'banner-unit'  loading  bottom  640x54"));
    EXPECT_TRUE(network.closeTestSuite());
    frames(1);
    EXPECT_EQ(drawn("ad-units"), nullptr);
}

} // namespace
