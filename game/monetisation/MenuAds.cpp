/*
 * Runs the ads' steps when the menu starts: the banner goes, the interstitial call is counted, and
 * a spent interstitial is replaced. Without both AdmobAds and Admob it does nothing.
 */
#include "game/monetisation/MenuAds.h"

#include "engine/base/Service.h"
#include "engine/platform/AdsSdk.h"
#include "game/monetisation/Admob.h"
#include "game/monetisation/AdmobAds.h"
#include "game/monetisation/GameData.h"

namespace game {
namespace {

// Whether the wrapper's interstitial may still be shown: loading, loaded or on screen.
bool stillUsable(const Admob& admob) {
    // No ads service, no interstitial made yet, or one the service does not know all leave `held`
    // empty, which counts as not usable.
    const auto* ads = engine::Service<engine::platform::AdsSdk>::find();
    const auto held = ads != nullptr && admob.interstitial
                          ? ads->ad(admob.interstitial)
                          : std::optional<engine::platform::AdState>();
    return held && held->phase != engine::platform::AdPhase::FailedToLoad &&
           held->phase != engine::platform::AdPhase::Closed;
}

} // namespace

void MenuAds::start() {
    AdmobAds* ads = AdmobAds::instance.get();
    Admob* admob = Admob::instance.get();
    if (ads == nullptr || admob == nullptr) {
        return;
    }
    ads->hideAdmobBanner();
    ads->ShowInterstitial();
    // Checked after the show call, so an ad that has just come on screen still counts as usable
    // and is not replaced.
    if (!stillUsable(*admob)) {
        admob->setTimesToShowInterstitial(GameData::TIMES_TO_INTERSTITIAL);
    }
}

} // namespace game
