// The menu's ads: every arrival takes the banner away, the start's one included; every fourth
// shows a loaded interstitial, and one that was closed or failed is followed by a new
// request, so the cadence carries on.
#include "game/monetisation/MenuAds.h"

#include "AdsFixture.h"
#include "game/monetisation/Admob.h"
#include "game/monetisation/AdmobAds.h"

#include <gmock/gmock.h>

using engine::platform::AdKind;
using engine::platform::AdPhase;
using engine::platform::AdState;

namespace {

// Plays the menu being opened again and again while the fixture's ad backend answers loads and
// closes ads on request. The constructor starts the ad component once; each arrival then adds a
// new MenuAds, so the count of arrivals has to live outside that component. The tests read the
// backend's book of ads, by kind and phase, after running the frames in which the components
// react.
class MenuAdsTest : public monetisation_test::AdsFixture {
protected:
    MenuAdsTest() {
        object("Ads").addComponent<game::AdmobAds>();
        frames(2);
    }
    // The menu opens: its scene's component starts with the next frame.
    void arrive() {
        object("Menu").addComponent<game::MenuAds>();
        frames(1);
    }
    // A loaded or still loading ad is in the book too, so the phase decides and not the mere
    // presence of an entry.
    bool showing() {
        const std::vector<AdState> all = book(AdKind::Interstitial);
        return std::any_of(all.begin(), all.end(),
                           [](const AdState& ad) { return ad.phase == AdPhase::Showing; });
    }
    // Answers the pending load before each arrival, so that an interstitial is ready when its turn
    // comes, and closes the one shown so that the next can be requested. Returns the arrivals,
    // counted from 1 within this call, at which one was showing.
    std::vector<int> shownAt(int arrivals, bool fillEveryLoad = true) {
        std::vector<int> shown;
        for (int arrival = 1; arrival <= arrivals; ++arrival) {
            if (fillEveryLoad) {
                ads().answerLoad(AdKind::Interstitial, true);
                frames(1);
            }
            arrive();
            if (showing()) {
                shown.push_back(arrival);
                ads().close(AdKind::Interstitial);
                frames(1);
            }
        }
        return shown;
    }
};

TEST_F(MenuAdsTest, EveryArrivalTakesTheBannerAwayTheStartsOneIncluded) {
    ASSERT_EQ(book(AdKind::Banner).size(), 1u) << "the start shows one";
    arrive();
    EXPECT_TRUE(book(AdKind::Banner).empty());
    for (int trip = 0; trip < 3; ++trip) {
        game::AdmobAds::instance->showAdmobBanner();
        ASSERT_EQ(book(AdKind::Banner).size(), 1u);
        arrive();
        EXPECT_TRUE(book(AdKind::Banner).empty()) << "trip " << trip;
    }
}

TEST_F(MenuAdsTest, EveryFourthArrivalShowsOneAndTheNextIsRequestedAfterItCloses) {
    EXPECT_THAT(shownAt(12), testing::ElementsAre(4, 8, 12));
    EXPECT_EQ(game::Admob::instance->timesToShowInterstitial, 4);
}

TEST_F(MenuAdsTest, AFailedLoadIsRequestedAgainAtTheNextArrival) {
    ads().answerLoad(AdKind::Interstitial, false);
    frames(1);
    EXPECT_TRUE(book(AdKind::Interstitial).empty());
    arrive();
    const std::vector<AdState> requested = book(AdKind::Interstitial);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].phase, AdPhase::Loading);
    // One arrival has already been counted above, so the third one here is the fourth in all.
    EXPECT_THAT(shownAt(3), testing::ElementsAre(3)) << "the count went on meanwhile";
}

// Six arrivals pass the fourth, where an ad is due, but the load is never answered: nothing shows
// and the one request stays the only one.
TEST_F(MenuAdsTest, ALoadStillUnderWayIsNotRequestedTwice) {
    for (int arrival = 0; arrival < 6; ++arrival) {
        arrive();
    }
    EXPECT_EQ(book(AdKind::Interstitial).size(), 1u);
    EXPECT_FALSE(showing());
}

} // namespace
