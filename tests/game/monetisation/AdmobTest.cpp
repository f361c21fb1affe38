// The ad wrapper against the recording ad network: the interstitial's cadence with an ad
// ready and not, the cadence's floor, the milestones' totals, the banner's cycle, "noads" where
// it is read, the rewarded video's reward and re-requests, and the SDK's events reaching the
// wrapper only through the frame thread.
#include "game/monetisation/Admob.h"

#include "AdsFixture.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "game/monetisation/GameData.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <optional>
#include <thread>

using engine::platform::AdKind;
using engine::platform::AdPhase;
using engine::platform::AdPosition;
using engine::platform::AdsSettings;
using engine::platform::AdState;
using game::Admob;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Shared ground for the wrapper tests. The settings pass through the constructor because the ad
// network is built from them, before a test body could change them.
class AdmobTest : public monetisation_test::AdsFixture {
protected:
    explicit AdmobTest(AdsSettings settings = monetisation_test::units())
        : AdsFixture(std::move(settings)) {
        // The total is static, so shows counted by an earlier test would otherwise shift the
        // milestones.
        Admob::intertitialCounterTotal = 0;
    }

    Admob& admob() {
        // Init keeps an existing instance, so calling admob() again gives the same wrapper with
        // its state.
        Admob::Init();
        return *Admob::instance;
    }
    // The network answers the oldest waiting load of that kind; its event reaches the wrapper
    // with the next frame.
    void answer(AdKind kind, bool filled = true) {
        // A failed ASSERT leaves only this helper, not the calling test, so the test goes on with
        // the load unanswered.
        ASSERT_TRUE(ads().answerLoad(kind, filled));
        frames(1);
    }
    // The result is a copy taken at the time of the call and does not follow later changes; it is
    // empty when no ad of the kind is showing.
    std::optional<AdState> shown(AdKind kind) {
        const std::vector<AdState> all = book(kind);
        const auto found = std::find_if(
            all.begin(), all.end(), [](const AdState& ad) { return ad.phase == AdPhase::Showing; });
        return found == all.end() ? std::nullopt : std::optional<AdState>(*found);
    }
    // Callers take `from` before the step they check, so the same line from an earlier step does
    // not count.
    static bool saidSince(std::uint64_t from, const std::string& text) {
        const std::vector<std::string> lines =
            testing_support::logged(engine::LogLevel::Info, from);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    engine::Preferences& prefs() { return engine::Engine::prefs(); }
};

// One run of calls against a cadence. The length of `outcomes` also sets how many calls are made.
struct CadenceCase {
    std::string name;
    int cadence;
    // The network fills the interstitial just before this call (0: never).
    int readyBeforeCall;
    // Per call: "shown", "not ready" or nothing.
    std::vector<std::string> outcomes;
};

class CadenceTest : public AdmobTest, public testing::WithParamInterface<CadenceCase> {};

TEST_P(CadenceTest, ShowsAtTheCadenceWhenReadyAndTriesAgainWhenNot) {
    const CadenceCase& c = GetParam();
    Admob& a = admob();
    frames(1);
    // This also requests the interstitial, which gives answer() a waiting load to fill.
    a.setTimesToShowInterstitial(c.cadence);
    std::vector<std::string> outcomes;
    // Calls are numbered from 1, so a readyBeforeCall of 0 matches none of them.
    for (int call = 1; call <= static_cast<int>(c.outcomes.size()); ++call) {
        if (call == c.readyBeforeCall) {
            answer(AdKind::Interstitial);
        }
        // Marked anew for this call, or an earlier "not ready" line would be read as its outcome.
        const std::uint64_t from = engine::Log::nextSequence();
        a.ShowInterstitial(1);
        if (shown(AdKind::Interstitial)) {
            outcomes.emplace_back("shown");
            // A show starts the count again from zero; a call that finds no ad ready leaves the
            // count where it is.
            EXPECT_EQ(a.times, 0);
            // Closed, it is destroyed and not requested again.
            ASSERT_TRUE(ads().close(AdKind::Interstitial));
            frames(1);
            EXPECT_THAT(book(AdKind::Interstitial), IsEmpty());
        } else {
            outcomes.emplace_back(saidSince(from, "Interstitial is not ready yet.") ? "not ready"
                                                                                    : "");
        }
    }
    EXPECT_EQ(outcomes, c.outcomes);
}

// In the first case calls 1 to 3 count up, call 4 shows and resets, and calls 5 to 8 count to 4
// again; the closed ad was not replaced, so call 8 is "not ready". In the second, call 4 finds
// nothing and keeps its count, so call 5 shows at 5, as soon as the ad is filled. In the third,
// cadence 2 is reached at call 2 and every later call tries again.
INSTANTIATE_TEST_SUITE_P(
    Cases, CadenceTest,
    testing::Values(
        CadenceCase{
            "every_fourth_call_once_ready", 4, 1, {"", "", "", "shown", "", "", "", "not ready"}},
        CadenceCase{"not_ready_at_the_fourth_then_the_fifth_shows",
                    4,
                    5,
                    {"", "", "", "not ready", "shown", "", ""}},
        CadenceCase{"never_filled_tries_at_every_call_past_the_cadence",
                    2,
                    0,
                    {"", "not ready", "not ready", "not ready"}},
        CadenceCase{"cadence_one_shows_at_the_first_call", 1, 1, {"shown", "not ready"}}),
    [](const testing::TestParamInfo<CadenceCase>& info) { return info.param.name; });

TEST_F(AdmobTest, ShowingLogsEachStepOfTheCadence) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(2);
    answer(AdKind::Interstitial);
    const std::uint64_t from = engine::Log::nextSequence();
    a.ShowInterstitial(1);
    a.ShowInterstitial(1);
    // Checks that the lines are present, not their order or how often they occur.
    EXPECT_THAT(testing_support::logged(engine::LogLevel::Info, from),
                testing::IsSupersetOf({"INSTERSTISIAL- PRE-PRE-ADMOB", "INSTERSTISIAL- PRE-aDMOB",
                                       "INSTERSTISIAL-admob"}));
    EXPECT_TRUE(shown(AdKind::Interstitial));
}

TEST_F(AdmobTest, AnIncrementMayReachTheCadenceAtOnce) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(4);
    answer(AdKind::Interstitial);
    // 3 is below the cadence of 4. The next call brings the count to 8, so the ad shows at the
    // cadence or anywhere above it, not only on an exact match.
    a.ShowInterstitial(3);
    EXPECT_FALSE(shown(AdKind::Interstitial));
    a.ShowInterstitial(5);
    EXPECT_TRUE(shown(AdKind::Interstitial));
}

// `asked` is the value passed in, `cadence` the value kept, and `requests` whether an interstitial
// is requested along with it.
struct CadenceFloorCase {
    int asked;
    int cadence;
    bool requests;
};

class CadenceFloorTest : public AdmobTest, public testing::WithParamInterface<CadenceFloorCase> {};

// Asking for 0 and asking for 1 both leave a cadence of 1, but only the second requests. The
// request therefore depends on the value asked for and not on the one kept after the floor.
TEST_P(CadenceFloorTest, TheCadenceIsNeverBelowOneAndOnlyOneOrMoreRequests) {
    const CadenceFloorCase& c = GetParam();
    Admob& a = admob();
    const std::uint64_t from = engine::Log::nextSequence();
    a.setTimesToShowInterstitial(c.asked);
    EXPECT_EQ(a.timesToShowInterstitial, c.cadence);
    EXPECT_EQ(book(AdKind::Interstitial).size(), c.requests ? 1u : 0u);
    EXPECT_EQ(saidSince(from, "INSTERSTISIAL- REQUEST"), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Values, CadenceFloorTest,
                         testing::Values(CadenceFloorCase{-3, 1, false},
                                         CadenceFloorCase{0, 1, false},
                                         CadenceFloorCase{1, 1, true},
                                         CadenceFloorCase{4, 4, true}));

TEST_F(AdmobTest, AnInterstitialIsRequestedWithTheRequestEveryLoadUses) {
    admob().RequestInterstitial();
    const std::vector<AdState> requested = book(AdKind::Interstitial);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].unitId, game::GameData::ADMOB_ANDROID_INTERSTICIAL_ID());
    EXPECT_EQ(requested[0].phase, AdPhase::Loading);
    // The book keeps the request that went with the load, so its fields can be checked without an
    // answer from the network.
    const engine::platform::AdRequest& r = *requested[0].request;
    EXPECT_THAT(r.testDevices, ElementsAre("SIMULATOR"));
    EXPECT_THAT(r.keywords, ElementsAre("game"));
    EXPECT_EQ(r.gender, engine::platform::AdGender::Unknown);
    EXPECT_EQ(r.childDirected, true);
    EXPECT_THAT(r.extras, ElementsAre(std::pair<std::string, std::string>("color_bg", "9B30FF")));
}

// The menu asks for the next interstitial as soon as one shows; the child closes the shown one
// later.
TEST_F(AdmobTest, AnInterstitialClosedAfterTheNextWasRequestedEndsOnlyItself) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(1);
    answer(AdKind::Interstitial);
    a.ShowInterstitial(1);
    ASSERT_TRUE(shown(AdKind::Interstitial));
    // Setting the cadence again is what requests the next ad, and `interstitial` now refers to
    // that one while the first is still on screen.
    a.setTimesToShowInterstitial(1);
    // The first load was answered before, so the oldest one still waiting is the new ad's.
    answer(AdKind::Interstitial);
    ASSERT_TRUE(ads().close(AdKind::Interstitial));
    frames(1);
    const std::vector<AdState> left = book(AdKind::Interstitial);
    ASSERT_EQ(left.size(), 1u) << "the closed one is gone";
    // The close event has to be matched to the ad it came from. A handler that simply destroyed
    // the current `interstitial` would remove the loaded next one and leave the closed one behind.
    EXPECT_EQ(left[0].id, a.interstitial) << "the next is kept";
    a.ShowInterstitial(1);
    EXPECT_TRUE(shown(AdKind::Interstitial));
}

// Shows 32 interstitials in a row, far enough to pass a total of 30 and prove that the multiples
// of five stop counting as milestones after 25.
TEST_F(AdmobTest, MilestonesAreLoggedAtTheTotalsFiveToTwentyFiveOnly) {
    Admob& a = admob();
    std::vector<std::string> totalsAtEvents;
    for (int shownCount = 1; shownCount <= 32; ++shownCount) {
        // A closed interstitial is destroyed and not replaced, so each round requests its own.
        // With a cadence of 1 the single call below shows it.
        a.setTimesToShowInterstitial(1);
        answer(AdKind::Interstitial);
        // The number of events so far serves as the starting point for the next read, so only
        // events of this show are counted below.
        const std::size_t before = analytics().loggedSince(0).size();
        a.ShowInterstitial(1);
        ASSERT_EQ(Admob::intertitialCounterTotal, shownCount);
        if (analytics().loggedSince(before).size() == 1) {
            totalsAtEvents.push_back(std::to_string(shownCount));
        }
        ASSERT_TRUE(ads().close(AdKind::Interstitial));
        frames(1);
    }
    EXPECT_THAT(totalsAtEvents, ElementsAre("5", "10", "15", "20", "25"));
    std::vector<std::string> names;
    for (const engine::platform::AnalyticsEvent& event : analytics().loggedSince(0)) {
        names.push_back(event.name);
        ASSERT_EQ(event.parameters.size(), 1u);
        // An event carries one parameter, named like the event itself. The value is read as a
        // 64-bit integer, and std::get throws if another type was stored.
        EXPECT_EQ(event.parameters.begin()->first, event.name);
        EXPECT_EQ(std::get<std::int64_t>(event.parameters.begin()->second), 1);
    }
    EXPECT_THAT(names, ElementsAre("intertitial_5", "intertitial_10", "intertitial_15",
                                   "intertitial_20", "intertitial_25"));
}

TEST_F(AdmobTest, ABannerIsAnchoredTopRightAtTheAdaptiveSizeOfTheScreensWidth) {
    admob().ShowBanner();
    const std::vector<AdState> banners = book(AdKind::Banner);
    ASSERT_EQ(banners.size(), 1u);
    // Screen pixels are divided by the device scale and cut to a whole number: 1080 pixels at a
    // scale of 2.5 would ask for a width of 432.
    const int width =
        static_cast<int>(static_cast<float>(engine::Screen::width()) / ads().deviceScale());
    EXPECT_EQ(banners[0].size, ads().anchoredAdaptiveBannerSize(width));
    // Without this, two empty sizes would pass the comparison above.
    EXPECT_GT(banners[0].size.width, 0);
    EXPECT_EQ(banners[0].position, AdPosition::TopRight);
    EXPECT_EQ(banners[0].unitId, "ca-app-pub-1/banner");
    EXPECT_EQ(banners[0].request->keywords, std::vector<std::string>{"game"});
    EXPECT_TRUE(banners[0].visible);
}

// The wrapper remembers one banner. A second ShowBanner overwrites that reference without touching
// the first banner, which stays visible and out of HideBanner's reach.
TEST_F(AdmobTest, TwoShownBannersAndOneHideRemoveOnlyTheSecond) {
    Admob& a = admob();
    a.ShowBanner();
    a.ShowBanner();
    const std::vector<AdState> both = book(AdKind::Banner);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(a.bannerView, both[1].id);
    a.HideBanner();
    const std::vector<AdState> left = book(AdKind::Banner);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, both[0].id);
    EXPECT_TRUE(left[0].visible) << "the first is neither hidden nor destroyed";
    // The id still names the destroyed banner, so a set bannerView does not prove that a banner
    // exists.
    EXPECT_EQ(a.bannerView, both[1].id) << "the reference is kept";
    EXPECT_THAT(said(), testing::IsSupersetOf({"Show Banner.", "Hide Banner."}));
}

TEST_F(AdmobTest, HidingOnlyHidesAndShowingShowsTheLastBannerAgain) {
    Admob& a = admob();
    a.hideBannerAdmob();
    a.showBannerAdmob();
    EXPECT_THAT(book(AdKind::Banner), IsEmpty()) << "no banner yet: nothing to do";
    a.ShowBanner();
    a.hideBannerAdmob();
    // The banner is still in the book after hiding; only HideBanner takes it out.
    ASSERT_EQ(book(AdKind::Banner).size(), 1u);
    EXPECT_FALSE(book(AdKind::Banner)[0].visible);
    a.showBannerAdmob();
    EXPECT_TRUE(book(AdKind::Banner)[0].visible);
}

// A stored "noads" value, or none at all, with the two answers it leads to: whether showing and
// destroying still work, and what noAdsIsActive() says.
struct NoAdsCase {
    std::string name;
    std::optional<int> stored;
    bool bannersWork;
    bool noAdsIsActive;
};

class NoAdsTest : public AdmobTest, public testing::WithParamInterface<NoAdsCase> {};

TEST_P(NoAdsTest, BannersAndDestroysHeedAnyValueButNoAdsIsActiveOnlyOne) {
    const NoAdsCase& c = GetParam();
    Admob& a = admob();
    // This banner and the interstitial are made before the flag is stored, so the calls below have
    // something to remove or leave alone.
    a.ShowBanner();
    a.setTimesToShowInterstitial(4);
    if (c.stored) {
        prefs().setInt("noads", *c.stored);
    }
    a.ShowBanner();
    EXPECT_EQ(book(AdKind::Banner).size(), c.bannersWork ? 2u : 1u);
    a.HideBanner();
    // Both ways end at one: with banners working 2 - 1 = 1, and without them the single first
    // banner is left untouched.
    EXPECT_EQ(book(AdKind::Banner).size(), 1u) << "hides the second, or stays away from the first";
    a.DestroyInterstitial();
    // DestroyInterstitial heeds the flag as well, so a nonzero value keeps the ad in the book.
    EXPECT_EQ(book(AdKind::Interstitial).size(), c.bannersWork ? 0u : 1u);
    EXPECT_EQ(a.noAdsIsActive(), c.noAdsIsActive);
}

// The values 2 and -1 separate the two rules: any nonzero value stops the banners, but
// noAdsIsActive() is true for exactly 1. A stored 0 behaves like an absent key.
INSTANTIATE_TEST_SUITE_P(
    Values, NoAdsTest,
    testing::Values(NoAdsCase{"absent", std::nullopt, true, false},
                    NoAdsCase{"zero", 0, true, false}, NoAdsCase{"one", 1, false, true},
                    NoAdsCase{"two", 2, false, false}, NoAdsCase{"minus_one", -1, false, false}),
    [](const testing::TestParamInfo<NoAdsCase>& info) { return info.param.name; });

// The flag holds back neither the request nor the show. It does hold back the destroying, which is
// why the closed ad is still in the book at the end.
TEST_F(AdmobTest, NoAdsStillLeavesTheInterstitialAtItsCadence) {
    prefs().setInt("noads", 1);
    Admob& a = admob();
    a.setTimesToShowInterstitial(2);
    answer(AdKind::Interstitial);
    a.ShowInterstitial(1);
    a.ShowInterstitial(1);
    EXPECT_TRUE(shown(AdKind::Interstitial));
    ASSERT_TRUE(ads().close(AdKind::Interstitial));
    frames(1);
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u) << "with no ads, a closed one is kept";
}

TEST_F(AdmobTest, ActiveNoAdsStoresOneAndRemovesTheBannerAndTheInterstitial) {
    Admob& a = admob();
    a.ShowBanner();
    a.setTimesToShowInterstitial(4);
    // HideBanner and DestroyInterstitial do nothing once a nonzero flag is stored, so the order
    // matters: a removal through them has to come before the flag is written.
    a.ActiveNoAds();
    // The fallback of -1 makes a missing key fail the check.
    EXPECT_EQ(prefs().getInt("noads", -1), 1);
    EXPECT_TRUE(a.noAdsIsActive());
    EXPECT_THAT(book(AdKind::Banner), IsEmpty());
    EXPECT_THAT(book(AdKind::Interstitial), IsEmpty());
}

TEST_F(AdmobTest, ALoadFailureDestroysTheInterstitialWithoutANewRequest) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(4);
    answer(AdKind::Interstitial, false);
    EXPECT_THAT(book(AdKind::Interstitial), IsEmpty());
    // Four calls reach the cadence with no ad left. The last one says "not ready" and does not
    // request a replacement.
    for (int call = 0; call < 4; ++call) {
        a.ShowInterstitial(1);
    }
    EXPECT_THAT(book(AdKind::Interstitial), IsEmpty());
    EXPECT_THAT(said(), testing::Contains("Interstitial is not ready yet."));
}

TEST_F(AdmobTest, TheSdksEventsReachTheWrapperOnlyWithTheFramesQueue) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(4);
    // The network answers on a thread of its own, as a real SDK does.
    std::thread sdk([this] { ads().answerLoad(AdKind::Interstitial, false); });
    // Joined before the check, so the answer has certainly been given and only the frame still
    // stands between the event and the wrapper.
    sdk.join();
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u) << "not yet handled";
    frames(1);
    EXPECT_THAT(book(AdKind::Interstitial), IsEmpty());
}

TEST_F(AdmobTest, AnEventForAWrapperThatIsGoneIsDropped) {
    Admob& a = admob();
    a.setTimesToShowInterstitial(4);
    world().destroy(a.gameObject());
    // The object is gone after this frame, and the instance reference then reads as empty instead
    // of pointing at a dead wrapper.
    frames(1);
    ASSERT_FALSE(Admob::instance);
    ads().answerLoad(AdKind::Interstitial, false);
    frames(1);
    // A live wrapper would have destroyed the failed ad. That it is still listed shows that no
    // handler ran for this event.
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u);
}

TEST_F(AdmobTest, InitMakesOneInstanceOnAPersistentObject) {
    Admob::Init();
    Admob* first = Admob::instance.get();
    Admob::Init();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Admob::instance.get(), first);
    EXPECT_EQ(first->gameObject().name(), "[Admob]");
    EXPECT_TRUE(world().survivesSceneChange(first->gameObject()));
    engine::GameObject& copy = object("copy");
    // Added directly, past the check in Init, so the component itself has to find the existing
    // instance and remove its own object.
    copy.addComponent<Admob>();
    frames(1);
    EXPECT_EQ(world().find("copy"), nullptr);
    EXPECT_EQ(Admob::instance.get(), first);
}

TEST_F(AdmobTest, WithoutAVideoUnitStartUpRequestsNothing) {
    Admob& a = admob();
    // Asked before the first frame, when the wrapper has not started yet, and again after it; both
    // times the answer must be a plain false.
    EXPECT_FALSE(a.rewardBasedVideoIsLoaded());
    frames(1);
    EXPECT_THAT(said(), testing::Contains("START-Admob"));
    EXPECT_THAT(ads().ads(), IsEmpty());
    EXPECT_FALSE(a.rewardBasedVideoIsLoaded());
    a.ShowRewardBasedVideo();
    EXPECT_THAT(ads().ads(), IsEmpty());
}

// Ad settings with the number of interstitials and rewarded videos that start-up should request
// for them.
struct GateCase {
    std::string name;
    AdsSettings settings;
    std::size_t interstitials;
    std::size_t videos;
};

class StartUpGateTest : public AdmobTest, public testing::WithParamInterface<GateCase> {
protected:
    // GetParam() can be used this early because the parameter is set before the fixture is built.
    StartUpGateTest() : AdmobTest(GetParam().settings) {}
};

TEST_P(StartUpGateTest, AnyConfiguredUnitOpensItsGateAndTheAndroidUnitIsRequested) {
    const GateCase& c = GetParam();
    admob();
    frames(1);
    EXPECT_EQ(book(AdKind::Interstitial).size(), c.interstitials);
    EXPECT_EQ(book(AdKind::Rewarded).size(), c.videos);
    EXPECT_THAT(book(AdKind::Banner), IsEmpty()) << "this build shows no banner at start";
    for (const AdState& ad : ads().ads()) {
        // A unit for iOS alone is enough to open the gate, yet the request carries the Android
        // field of the settings, even where the case leaves that field at its default.
        EXPECT_EQ(ad.unitId, ad.kind == AdKind::Interstitial ? c.settings.interstitialUnit
                                                             : c.settings.rewardedUnit);
        EXPECT_EQ(ad.phase, AdPhase::Loading);
    }
}

// The two iOS-only cases expect 1 request like their Android counterparts, while a banner unit on
// either platform leads to no request at start.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpGateTest,
    testing::Values(GateCase{"this_build", monetisation_test::units(), 0, 0},
                    GateCase{"android_interstitial", {.interstitialUnit = "inter"}, 1, 0},
                    GateCase{"ios_interstitial_only", {.iosInterstitialUnit = "ios-inter"}, 1, 0},
                    GateCase{"android_video", {.rewardedUnit = "video"}, 0, 1},
                    GateCase{"ios_video_only", {.iosRewardedUnit = "ios-video"}, 0, 1},
                    GateCase{"ios_banner_is_no_banner_at_start", {.iosBannerUnit = "b"}, 0, 0}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

class RewardedVideoTest : public AdmobTest {
protected:
    RewardedVideoTest() : AdmobTest({.rewardedUnit = "video-unit", .reward = {"stars", 3}}) {}
    // A loaded video shown and played to its end, its reward delivered.
    void watch(Admob& a) {
        // The start-up frame must have run before this, since it requests the video that is
        // answered here.
        answer(AdKind::Rewarded);
        ASSERT_TRUE(a.rewardBasedVideoIsLoaded());
        a.ShowRewardBasedVideo();
        ASSERT_TRUE(shown(AdKind::Rewarded));
        ASSERT_TRUE(ads().finishVideo());
        // The reward arrives with this frame. The video is left showing, so a test that needs it
        // closed does that itself.
        frames(1);
    }
    // Later requests load the same ad again, so its `loads` goes up while the book keeps one
    // entry. at(0) throws if no video was requested.
    int videoLoads() { return book(AdKind::Rewarded).at(0).loads; }
};

TEST_F(RewardedVideoTest, ARewardIsLoggedAndGoesToTheListener) {
    Admob& a = admob();
    frames(1);
    std::vector<std::pair<std::string, double>> heard;
    // The amount reaches the listener as a double, though the log line writes it as a plain "3".
    a.setOnAdRewardedCallback(
        [&heard](const std::string& type, double amount) { heard.emplace_back(type, amount); });
    watch(a);
    EXPECT_THAT(said(),
                testing::Contains("HandleRewardBasedVideoRewarded event received for 3 stars"));
    EXPECT_THAT(heard, ElementsAre(std::pair<std::string, double>("stars", 3)));
}

// The callback is optional: a reward that arrives while none is set must neither fail nor go
// unlogged.
TEST_F(RewardedVideoTest, WithoutAListenerARewardIsOnlyLogged) {
    Admob& a = admob();
    frames(1);
    watch(a);
    EXPECT_THAT(said(),
                testing::Contains("HandleRewardBasedVideoRewarded event received for 3 stars"));
}

// The loads are counted step by step: 1 at start, 2 after the failure, 3 after the close and 4
// after leaving the application. watch() fills the second load and adds none itself.
TEST_F(RewardedVideoTest, ClosingLeavingAndFailingEachRequestTheVideoAgain) {
    Admob& a = admob();
    frames(1);
    EXPECT_EQ(videoLoads(), 1);
    answer(AdKind::Rewarded, false);
    EXPECT_EQ(videoLoads(), 2);
    watch(a);
    ASSERT_TRUE(ads().close(AdKind::Rewarded));
    frames(1);
    EXPECT_EQ(videoLoads(), 3);
    // Names the ad by its id. The third load is still unanswered at this point, and leaving
    // requests again all the same.
    ads().leaveApplication(a.rewardBasedVideo);
    frames(1);
    EXPECT_EQ(videoLoads(), 4);
    EXPECT_EQ(book(AdKind::Rewarded).at(0).unitId, "video-unit");
    EXPECT_THAT(said(), testing::IsSupersetOf({"HandleRewardBasedVideoFailedToLoad",
                                               "HandleRewardBasedVideoClosed",
                                               "HandleRewardBasedVideoLeftApplication"}));
}

TEST_F(RewardedVideoTest, AVideoNotYetLoadedIsNotShown) {
    Admob& a = admob();
    frames(1);
    // The start-up load is still waiting for its answer, so the video exists in the book but has
    // nothing to show.
    a.ShowRewardBasedVideo();
    EXPECT_FALSE(shown(AdKind::Rewarded));
}

} // namespace
