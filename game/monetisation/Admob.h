// The app's one ad wrapper around the mobile ads SDK: one banner at the top right, one
// interstitial shown at a cadence of counted calls, the SDK's single rewarded video, the
// request every load uses, the "noads" preference, and the analytics milestones of shown
// interstitials. It lives on its own persistent object "[Admob]", made by Init.
//
// The SDK raises its events on a thread of its own; each reaches this component only through
// the frame thread's queue, so the handlers below always run on the frame thread.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdRequest.h"
#include "engine/platform/AdTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::platform {
class AdsSdk;
}

namespace game {

class Admob : public engine::Behaviour {
public:
    // The reward's type and amount, as the SDK reports them.
    using AdmobCallback = std::function<void(const std::string& type, double amount)>;

    // 1 once the parent bought no ads. The banner operations and DestroyInterstitial treat
    // any value but 0 as set; noAdsIsActive and the cross-promotion exactly 1.
    static constexpr std::string_view NO_ADS_KEY = "noads";

    AdmobCallback onAdRewardedCallback;
    static inline engine::Ref<Admob> instance;
    // The last ads requested; none until the first request. Destroying one keeps its id, and
    // the SDK then counts it as not loaded.
    engine::platform::AdId bannerView;
    engine::platform::AdId interstitial;
    engine::platform::AdId rewardBasedVideo;
    // Counted calls after which an interstitial is shown, and the calls since the last one.
    int timesToShowInterstitial = 1;
    int times = 0;
    // Interstitials shown since the process started.
    static inline int intertitialCounterTotal = 0;

    Admob();
    ~Admob() override;

    // Makes "[Admob]" with the instance, unless there is one.
    static void Init();

    void RequestInterstitial();
    // A new banner each time, at the top right at the anchored adaptive size for the screen's
    // width; an earlier one is left as it is.
    void RequestBanner();
    void RequestRewardBasedVideo();
    // A fresh request for every load: the test device, the keyword, the gender, the
    // child-directed flag and the background colour, in that order.
    static engine::platform::AdRequest CreateAdRequest();
    void DestroyInterstitial();
    // Adds `increment` to the count; at the cadence shows the interstitial when one is loaded,
    // else tries again at the next call.
    void ShowInterstitial(int increment);
    // Each ends the interstitial the event is about, which a late event (one closed after the
    // next was requested) makes an earlier one than `interstitial`.
    void HandleInterstitialFailedToLoad(engine::platform::AdId ad);
    void HandleInterstitialClosed(engine::platform::AdId ad);
    void ShowBanner();
    // Hides and destroys the last banner only.
    void HideBanner();
    void hideBannerAdmob();
    void showBannerAdmob();
    // A value of 1 or more also requests an interstitial; the cadence is never below 1.
    void setTimesToShowInterstitial(int timesToShow);
    void ActiveNoAds();
    bool noAdsIsActive() const;
    void ShowRewardBasedVideo();
    bool rewardBasedVideoIsLoaded() const;
    void HandleRewardBasedVideoRewarded(const engine::platform::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void HandleRewardBasedVideoFailedToLoad();
    void setOnAdRewardedCallback(AdmobCallback callback);

    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    // The start-up gates: what this build's units ask to be loaded before the first frame.
    void start() override;

private:
    // The stored "noads", 0 when absent.
    static int storedNoAds();
    // The running SDK; without one (a run that has none) one of its own that never fills.
    engine::platform::AdsSdk& ads() const;
    // An SDK event as the SDK raises it, on its thread: it posts the handler to the frame
    // thread, where it runs unless this component is gone by then.
    std::function<void()> onFrameThread(void (Admob::*handler)());
    std::function<void(const std::string&)> onFrameThreadFailure(void (Admob::*handler)());
    // Destroyed unless the parent bought no ads, which keeps a closed interstitial.
    void endInterstitial(engine::platform::AdId ad);

    std::unique_ptr<engine::platform::AdsSdk> m_unserved;
};

} // namespace game
