// The ads' bootstrap: its start-up order, its single instance, the façade's forwarding, the
// mediation test suite, and the privacy policy fetched without holding up a frame.
#include "game/monetisation/AdmobAds.h"

#include "AdsFixture.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "engine/platform/null/NullWebRequests.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/storage/Preferences.h"
#include "game/monetisation/Admob.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <optional>

using engine::platform::AdKind;
using engine::platform::AdPhase;
using engine::platform::AdPosition;
using engine::platform::AdState;
using game::Admob;
using game::AdmobAds;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class AdmobAdsTest : public monetisation_test::AdsFixture {
protected:
    // The total is static and outlives the wrapper, so without this reset the shows of one test
    // would count in the next.
    AdmobAdsTest() { Admob::intertitialCounterTotal = 0; }
    AdmobAds& bootstrap(std::string name = "Ads") {
        return object(std::move(name)).addComponent<AdmobAds>();
    }
    // The lines of `wanted` in the order they were logged.
    std::vector<std::string> saidOf(const std::vector<std::string>& wanted) const {
        std::vector<std::string> lines;
        for (const std::string& line : said()) {
            // Matches whole lines and keeps repeats, so a wanted line logged twice fails an
            // ElementsAre comparison.
            if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

TEST_F(AdmobAdsTest, StartingMakesTheWrapperRequestsAnInterstitialAndShowsTheBanner) {
    bootstrap();
    frames(2);
    ASSERT_TRUE(Admob::instance);
    EXPECT_EQ(Admob::instance->gameObject().name(), "[Admob]");
    // The façade test below relies on this cadence when it expects its fourth call to show.
    EXPECT_EQ(Admob::instance->timesToShowInterstitial, 4);
    const std::vector<AdState> interstitials = book(AdKind::Interstitial);
    ASSERT_EQ(interstitials.size(), 1u);
    EXPECT_EQ(interstitials[0].unitId, "") << "this build's interstitial unit, empty";
    EXPECT_EQ(interstitials[0].phase, AdPhase::Loading);
    const std::vector<AdState> banners = book(AdKind::Banner);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].position, AdPosition::TopRight);
    EXPECT_TRUE(banners[0].visible);
    // "START-Admob" comes last because the wrapper is made during the bootstrap's own start, so
    // its start follows the request and the banner.
    EXPECT_THAT(
        saidOf({"start-mainModel", "INSTERSTISIAL- REQUEST", "Show Banner.", "START-Admob"}),
        ElementsAre("start-mainModel", "INSTERSTISIAL- REQUEST", "Show Banner.", "START-Admob"));
}

TEST_F(AdmobAdsTest, WithNoAdsTheStartShowsNoBannerButStillRequestsAnInterstitial) {
    // Stored before the bootstrap exists, so that the flag is there when the start decides about
    // the banner.
    engine::Engine::prefs().setInt("noads", 1);
    bootstrap();
    frames(2);
    EXPECT_THAT(book(AdKind::Banner), IsEmpty());
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u);
}

TEST_F(AdmobAdsTest, ALaterCopyRemovesItselfAndTheFirstSurvivesSceneChanges) {
    AdmobAds& first = bootstrap();
    bootstrap("Copy");
    // The copy needs a frame to notice the first instance and be gone from the world.
    frames(1);
    EXPECT_EQ(AdmobAds::instance.get(), &first);
    EXPECT_EQ(world().find("Copy"), nullptr);
    EXPECT_TRUE(world().survivesSceneChange(first.gameObject()));
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u) << "the copy started nothing";
}

TEST_F(AdmobAdsTest, InitMakesTheMainModelOnlyWhenThereIsNone) {
    AdmobAds::Init();
    ASSERT_TRUE(AdmobAds::instance);
    EXPECT_EQ(AdmobAds::instance->gameObject().name(), "[MainModel]");
    AdmobAds::Init();
    frames(1);
    int mainModels = 0;
    // Counts by name over all objects, since a lookup by name would not reveal a second one.
    world().forEachObject([&mainModels](const engine::GameObject& o) {
        mainModels += o.name() == "[MainModel]" ? 1 : 0;
    });
    EXPECT_EQ(mainModels, 1);
}

// The façade has two pairs with similar names. hideAdmobBanner and showAdmobBanner remove the
// banner and make a new one, while hideBannerAdmob and showBannerAdmob keep the banner and only
// switch its visibility.
TEST_F(AdmobAdsTest, TheFacadePassesShowsAndHidesOnToTheWrapper) {
    AdmobAds& ads = bootstrap();
    frames(2);
    // Written with this-> because the local `ads` hides the fixture's method. The load has to be
    // filled here, or the fourth call below would have nothing to show.
    ASSERT_TRUE(this->ads().answerLoad(AdKind::Interstitial, true));
    frames(1);
    ads.hideAdmobBanner();
    EXPECT_THAT(book(AdKind::Banner), IsEmpty());
    ads.showAdmobBanner();
    ASSERT_EQ(book(AdKind::Banner).size(), 1u);
    ads.hideBannerAdmob();
    EXPECT_FALSE(book(AdKind::Banner)[0].visible);
    ads.showBannerAdmob();
    EXPECT_TRUE(book(AdKind::Banner)[0].visible);
    // A façade call adds one to the count, so these three reach 3 of 4 and the ad stays loaded.
    for (int call = 1; call <= 3; ++call) {
        ads.ShowInterstitial();
    }
    EXPECT_EQ(book(AdKind::Interstitial)[0].phase, AdPhase::Loaded);
    ads.ShowInterstitial();
    EXPECT_EQ(book(AdKind::Interstitial)[0].phase, AdPhase::Showing) << "the fourth call";
    const std::vector<std::string> lines = said();
    // The line is logged whether or not the ad shows, so 3 + 1 calls give 4. The count compares
    // whole lines, which leaves out the longer "INSTERSTISIAL- REQUEST".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "INSTERSTISIAL"), 4);
}

TEST_F(AdmobAdsTest, TheMediationTestSuiteShowsAndItsDismissalIsHeardOnTheFrame) {
    AdmobAds& ads = bootstrap();
    frames(1);
    ads.ShowMediationTestSuite();
    EXPECT_TRUE(this->ads().testSuiteShown());
    ASSERT_TRUE(this->ads().closeTestSuite());
    // Closing the suite only queues its event; the handler's line must wait for the next frame.
    EXPECT_THAT(said(), testing::Not(testing::Contains("HandleMeditionTestSuiteDismissed event")));
    frames(1);
    EXPECT_THAT(said(), testing::Contains("HandleMeditionTestSuiteDismissed event"));
}

// A probe whose answer the test gives when it likes.
class PendingProbe final : public engine::platform::ConnectivityProbe {
public:
    bool internetNetworkAvailable() override { return false; }
    std::shared_ptr<const engine::platform::ConnectivityAnswer> ask() override {
        ++asked;
        // Hands out the shared object itself, so settling `answer` later reaches a caller that is
        // already waiting on it.
        return answer;
    }
    std::shared_ptr<engine::platform::ConnectivityAnswer> answer =
        std::make_shared<engine::platform::ConnectivityAnswer>();
    int asked = 0;
};

// Installs web requests and maker settings for the policy download. It leaves the connectivity
// probe to the derived fixtures, which differ in how that probe answers.
class PrivacyPolicyTest : public AdmobAdsTest {
protected:
    // Must begin with the host given to m_maker below; otherwise the prepared answer belongs to
    // another address than the one requested.
    static constexpr const char* kPolicy = "http://maker.test/assets/privacy-policy.txt";

    // Stays empty until the callback runs, which tells "no callback" apart from a callback with an
    // empty text.
    std::optional<std::string> fetched;
    engine::platform::NullWebRequests& web() {
        return static_cast<engine::platform::NullWebRequests&>(*m_web);
    }
    void fetch() {
        AdmobAds& ads = bootstrap();
        // The text arrives in a later frame, after fetch() has returned, so the callback writes to
        // the fixture and not to a local.
        ads.fetchPrivatePolicy([this](const std::string& text) { fetched = text; });
    }

    engine::Installed<engine::platform::WebRequests> m_web{
        std::make_unique<engine::platform::NullWebRequests>()};
    engine::Installed<engine::platform::MakerSettings> m_maker{
        std::make_unique<engine::platform::MakerSettings>(
            engine::platform::MakerSettings{"http://maker.test"})};
};

// One download: whether the network is reachable and what the server would answer, then the number
// of requests expected and the text the callback should get. A text of nullopt means the callback
// must not run.
struct PolicyCase {
    std::string name;
    bool network;
    engine::platform::WebResult answer;
    std::size_t requests;
    std::optional<std::string> text;
};

class PolicyCaseTest : public PrivacyPolicyTest, public testing::WithParamInterface<PolicyCase> {
protected:
    engine::platform::NullConnectivityProbe& probe() {
        return static_cast<engine::platform::NullConnectivityProbe&>(*m_probe);
    }
    engine::Installed<engine::platform::ConnectivityProbe> m_probe{
        std::make_unique<engine::platform::NullConnectivityProbe>()};
};

TEST_P(PolicyCaseTest, TheTextComesOnlyFromAnAnsweredRequestOnAReachableNetwork) {
    const PolicyCase& c = GetParam();
    probe().setAvailable(c.network);
    // Prepared even when the network is off, so that zero requests can only come from the probe's
    // answer.
    web().answer(kPolicy, c.answer);
    fetch();
    frames(3);
    EXPECT_EQ(web().sent().size(), c.requests);
    EXPECT_EQ(fetched, c.text);
    // The sequence has to end on the failing paths too, not just after a delivered text.
    EXPECT_FALSE(AdmobAds::instance->isSequenceRunning("getPrivatePolicy"));
}

// "no_network" has a good answer waiting, yet expects 0 requests and no text. "server_error" sends
// its 1 request and still expects no text, so the callback depends on the result and not on the
// request having gone out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyCaseTest,
    testing::Values(
        PolicyCase{
            "answered", true, {.ok = true, .status = 200, .body = "Be kind."}, 1, "Be kind."},
        // Longer than a string keeps in place: its text lives on the heap with the request.
        PolicyCase{"answered_at_length",
                   true,
                   {.ok = true, .status = 200, .body = std::string(300, 'k')},
                   1,
                   std::string(300, 'k')},
        PolicyCase{
            "no_network", false, {.ok = true, .status = 200, .body = "Be kind."}, 0, std::nullopt},
        PolicyCase{"server_error",
                   true,
                   {.ok = false, .status = 500, .error = "status 500"},
                   1,
                   std::nullopt}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return info.param.name; });

class PendingPolicyTest : public PrivacyPolicyTest {
protected:
    PendingProbe& probe() { return static_cast<PendingProbe&>(*m_probe); }
    engine::Installed<engine::platform::ConnectivityProbe> m_probe{
        std::make_unique<PendingProbe>()};
};

TEST_F(PendingPolicyTest, FramesGoOnWhileTheProbeIsOutAndTheRequestFollowsItsAnswer) {
    web().answer(kPolicy, {.ok = true, .status = 200, .body = "Be kind."});
    fetch();
    const std::uint64_t before = engine::Engine::time().frameCount();
    // The answer is still unsettled, so a fetch that blocked on it would hang here instead of
    // letting ten frames pass.
    frames(10);
    EXPECT_EQ(engine::Engine::time().frameCount(), before + 10);
    // Ten frames of waiting make one question: the sequence keeps looking at the answer it got and
    // does not ask again.
    EXPECT_EQ(probe().asked, 1);
    EXPECT_THAT(web().sent(), IsEmpty());
    EXPECT_TRUE(AdmobAds::instance->isSequenceRunning("getPrivatePolicy"));
    // Settles the object the sequence already holds; the two frames after it are enough for the
    // request to go out and its text to come back.
    probe().answer->settle(true);
    frames(2);
    EXPECT_EQ(web().sent().size(), 1u);
    EXPECT_EQ(web().sent()[0].url, kPolicy);
    EXPECT_EQ(fetched, "Be kind.");
}

} // namespace
