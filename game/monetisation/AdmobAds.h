// The ads' bootstrap and the façade other components call: when it starts it makes the ad
// wrapper Admob, sets its interstitial cadence and shows the banner; it passes show and hide
// commands on to Admob, opens the ads SDK's mediation test suite, and fetches the privacy
// policy from the maker's web server. It sits on a persistent object of the first scene, and
// the first one made lives for the whole run.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace game {

class Admob;

class AdmobAds : public engine::Behaviour {
public:
    using PolicyCallback = std::function<void(const std::string& text)>;

    static inline engine::Ref<AdmobAds> instance;

    // Makes "[MainModel]" with the instance, unless there is one; the scene normally has it.
    static void Init();

    // One counted call towards the interstitial's cadence.
    void ShowInterstitial();
    void showRewardedVideo();
    // Entering a minigame: a new banner unless no ads were bought.
    void showAdmobBanner();
    // Back at the menu: the last banner hidden and destroyed.
    void hideAdmobBanner();
    void hideBannerAdmob();
    void showBannerAdmob();
    // The SDK goes to its own UI thread for the suite, as a platform's SDK must.
    void ShowMediationTestSuite();
    void runOnUiThread();
    void HandleMeditionTestSuiteDismissed();

    // Timed sequences, started by these names.
    engine::Sequence loadAdmob();
    // Asks whether the network answers and then for the policy's text, each awaited frame by
    // frame; with no network or a failed request it ends silently. The text goes to
    // `received` when one is given, and is kept nowhere.
    engine::Sequence getPrivatePolicy(PolicyCallback received = {});
    void fetchPrivatePolicy(PolicyCallback received);

    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;

private:
    // The wrapper's operation, when there is a wrapper.
    static void toAdmob(void (Admob::*operation)());
};

} // namespace game
