// The ads book every backend keeps, through the recording network: loads wait for an answer,
// events follow the phases, late and stale answers are dropped.
#include "engine/platform/null/RecordingAdNetwork.h"

#include <gmock/gmock.h>

using namespace engine::platform;
using testing::ElementsAre;

namespace {

class AdsSdkTest : public testing::Test {
protected:
    RecordingAdNetwork ads{AdsSettings{.bannerUnit = "banner-unit", .reward = {"stars", 3}}};
    // Shared by every journal, so the order of events between different ads can be checked too.
    std::vector<std::string> heard;

    // Makes handlers that write each event under the ad's own name. The name is captured by value
    // because the handlers run long after this call has returned.
    AdEvents journal(const std::string& who) {
        return {
            .loaded = [this, who] { heard.push_back(who + " loaded"); },
            .failedToLoad =
                [this, who](const std::string& why) { heard.push_back(who + " failed: " + why); },
            .opening = [this, who] { heard.push_back(who + " opening"); },
            .closed = [this, who] { heard.push_back(who + " closed"); },
            .leftApplication = [this, who] { heard.push_back(who + " left"); },
            .rewarded =
                [this, who](const AdReward& reward) {
                    // The cast prints the amount as a whole number, "3", whatever numeric type it
                    // has.
                    heard.push_back(who + " rewarded " + reward.type + " " +
                                    std::to_string(int(reward.amount)));
                }};
    }
};

TEST_F(AdsSdkTest, AnInterstitialLoadsShowsAndCloses) {
    const AdId ad = ads.createInterstitial("inter-unit", journal("inter"));
    ads.show(ad);
    EXPECT_EQ(ads.ad(ad)->phase, AdPhase::Created) << "not loaded: not shown";
    // The request is kept with the ad, and its keyword and child flag are read back once the ad
    // has closed.
    ads.load(ad,
             AdRequest::Builder().addKeyword("game").tagForChildDirectedTreatment(true).build());
    EXPECT_EQ(ads.ad(ad)->phase, AdPhase::Loading);
    EXPECT_FALSE(ads.isLoaded(ad));
    // answerLoad() plays the network's part: it settles one waiting load of the kind and returns
    // whether there was one.
    EXPECT_TRUE(ads.answerLoad(AdKind::Interstitial, true));
    EXPECT_TRUE(ads.isLoaded(ad));
    EXPECT_FALSE(ads.answerLoad(AdKind::Interstitial, true)) << "nothing waits any more";
    ads.show(ad);
    EXPECT_EQ(ads.ad(ad)->phase, AdPhase::Showing);
    // Closing goes by kind, so asking for a rewarded ad while an interstitial shows returns false
    // and leaves the interstitial showing.
    EXPECT_FALSE(ads.close(AdKind::Rewarded));
    EXPECT_TRUE(ads.close(AdKind::Interstitial));
    EXPECT_EQ(ads.ad(ad)->phase, AdPhase::Closed);
    EXPECT_FALSE(ads.isLoaded(ad));
    EXPECT_THAT(heard, ElementsAre("inter loaded", "inter opening", "inter closed"));
    // A copy, so what it holds doesn't depend on the ad that is destroyed below.
    const AdState state = *ads.ad(ad);
    EXPECT_THAT(state.request->keywords, ElementsAre("game"));
    EXPECT_EQ(state.request->childDirected, true);
    ads.destroy(ad);
    EXPECT_FALSE(ads.ad(ad).has_value());
    ads.show(ad); // a destroyed ad is ignored
}

TEST_F(AdsSdkTest, TheOldestWaitingLoadOfAKindIsAnsweredFirst) {
    const AdId first = ads.createBanner("b1", {320, 50}, AdPosition::TopRight, journal("first"));
    const AdId second = ads.createBanner("b2", {320, 50}, AdPosition::Bottom, journal("second"));
    // Loaded in the reverse order of their creation, so the first answer, the failure, must go to
    // the second banner. Age is counted from the load, not from the making of the ad.
    ads.load(second, {});
    ads.load(first, {});
    EXPECT_TRUE(ads.answerLoad(AdKind::Banner, false, "No fill"));
    EXPECT_TRUE(ads.answerLoad(AdKind::Banner, true));
    // Exactly two entries: a banner that appears by itself once loaded reports no opening.
    EXPECT_THAT(heard, ElementsAre("second failed: No fill", "first loaded"));
    EXPECT_EQ(ads.ad(second)->failure, "No fill");
    // Banners show themselves once loaded, and hide and show again on request.
    EXPECT_TRUE(ads.ad(first)->visible);
    ads.hide(first);
    EXPECT_FALSE(ads.ad(first)->visible);
    ads.show(first);
    EXPECT_TRUE(ads.ad(first)->visible);
    EXPECT_EQ(ads.ads().size(), 2u);
}

TEST_F(AdsSdkTest, TheRewardedVideoIsOneObjectThatGrantsOncePerShow) {
    // Asking again gives the same id. The ad unit is not fixed here but comes with each load.
    const AdId video = ads.rewardedVideo();
    EXPECT_EQ(ads.rewardedVideo(), video);
    ads.setRewardedVideoEvents(journal("video"));
    EXPECT_FALSE(ads.finishVideo()) << "not shown";
    ads.loadRewardedVideo({}, "video-unit");
    EXPECT_EQ(ads.ad(video)->unitId, "video-unit");
    ads.answerLoad(AdKind::Rewarded, true);
    ads.show(video);
    EXPECT_TRUE(ads.finishVideo());
    EXPECT_FALSE(ads.finishVideo()) << "one reward per showing";
    ads.close(AdKind::Rewarded);
    // Has no effect on this id, which is why its state and count of rewards can still be read
    // below.
    ads.destroy(video);
    EXPECT_TRUE(ads.ad(video).has_value()) << "the SDK's own object is never destroyed";
    EXPECT_EQ(ads.ad(video)->rewardsGranted, 1);
    EXPECT_THAT(heard, ElementsAre("video loaded", "video opening", "video rewarded stars 3",
                                   "video closed"));
}

TEST_F(AdsSdkTest, AHandlerMayCallBackIntoTheSdk) {
    // Declared before it is assigned because the handler captures it by reference: the id exists
    // only once createInterstitial() has returned, and the handler first runs after that.
    AdId ad;
    ad = ads.createInterstitial(
        "u", {.failedToLoad = [&](const std::string&) {
            ads.load(ad, {}); // an immediate retry, as the wrapper's rewarded video does
        }});
    ads.load(ad, {});
    // The retry starts while this call is still delivering the failure. The failed phase must
    // therefore be set before the handler runs, or it would overwrite the new Loading and leave
    // the ad stuck.
    ads.answerLoad(AdKind::Interstitial, false);
    EXPECT_EQ(ads.ad(ad)->phase, AdPhase::Loading);
    EXPECT_EQ(ads.ad(ad)->loads, 2);
}

TEST_F(AdsSdkTest, TheTestSuiteIsDismissedOnce) {
    int dismissed = 0;
    EXPECT_FALSE(ads.closeTestSuite());
    // The callback only counts, so a second close that called it again would show as 2.
    ads.showMediationTestSuite({}, [&] { ++dismissed; });
    EXPECT_TRUE(ads.testSuiteShown());
    EXPECT_TRUE(ads.closeTestSuite());
    EXPECT_FALSE(ads.closeTestSuite());
    EXPECT_EQ(dismissed, 1);
}

TEST(AdaptiveBanner, IsASixthOfTheWidthWithinItsBounds) {
    // 320 / 6 is 53.3, cut to 53. The upper bound is the smaller of 90 and 15 % of the screen's
    // height: 640 / 6 is about 106, but a height of 360 allows 54. At a height of 200 that bound
    // is 30, and the minimum of 50 wins over it.
    EXPECT_EQ(anchoredAdaptiveBannerSize(320, 640), (AdSize{320, 53}));
    EXPECT_EQ(anchoredAdaptiveBannerSize(200, 640), (AdSize{200, 50})) << "never under 50";
    EXPECT_EQ(anchoredAdaptiveBannerSize(728, 1024), (AdSize{728, 90})) << "never over 90";
    EXPECT_EQ(anchoredAdaptiveBannerSize(640, 360), (AdSize{640, 54})) << "15 % of the screen";
    EXPECT_EQ(anchoredAdaptiveBannerSize(640, 200), (AdSize{640, 50})) << "the lower bound wins";
}

} // namespace
